#include "LayoutFindings.h"

namespace LayoutFindings {

const QList<LayoutCheck::Entry> &allowed()
{
    static const QList<LayoutCheck::Entry> list{
        {"*-landscape", "cut: ImageView image=NVFUNSDK.bundle/mall/page_menu_*selected by NVJHPropsMenuCell",
         "the mall tab rows shift their background right along the column's curve inside the 75-wide row"},
        {"*", "cut: Label * by NVJHPropsButton *",
         "a tile's name line is wider than the tile its caller makes (56 on 50, or 2 + 48 in portrait units)"},
        {"*", "cut: Button image=NVFUNSDK.bundle/*/img_float_gift* by *",
         "the daily gift button's frames reach a few pixels past the pane's edge"},
        {"*-portrait", "cut: ImageView image=NVFUNSDK.bundle/portrait/bg_timebuy by NVPorLimitBuyChildCell",
         "the limit-buy row background is 98 high in rows of 96"},
        {"*-landscape", "cut: Label \"\uFFFC*\" by *",
         "a pane's activity-ended line (x 120 or 150, 480 wide) runs past the pane; its text stays inside"},
        {"*-landscape", "cut: Label \"冬至佳节，充值即送限定好礼！\" by NVHolidayWelfareCell",
         "the holiday subtitle's line (124, 92, 444, 20) runs past the pane; its text stays inside"},
        {"*-portrait", "cut: ImageView image=NVFUNSDK.bundle/portrait/getforfreetips by NVPorResourceBtn *",
         "the claimable badge hangs over the tier button's top edge"},
        {"props*-prizes*", "cut: ImageView image=NVFUNSDK.bundle/portrait/frame_table* by View",
         "the prize pop-up draws its art in three bands, each cut to its share: the head and the foot "
         "at their shape, the plain band between them squeezed, so a panel lower than the art keeps the "
         "ribbon and the corners and shows no seam"},
        {"*", "over its panel's frame: Button image=NVFUNSDK.bundle/*/img_float_gift* by *",
         "the daily gift button sits on the panel's corner, over its border"},
        {"*", "row cut: Button image=NVFUNSDK.bundle/*/img_float_gift* by *",
         "the daily gift button sits on the panel's corner, over the list's edge"},
        {"*", "over its panel's frame: ImageView image=NVFUNSDK.bundle/mall/image_sash by *",
         "the tier's sash is a ribbon across the panel's corner"},
        {"props-lucky_gift-*", "over its panel's frame: Button image=NVFUNSDK.bundle/luck/btn_luck by *",
         "the lucky gift's claim button straddles its art's bottom border, as a pop-up's action button does"},
        {"channel-*", "cut: TamHelperBtn image=TJSDK.bundle/tj_suIcon_* by Window",
         "docked, the floating button hangs half off the screen's edge"},
        {"channelUserCentreComments-*", "cut: ImageView image=TJSDK.bundle/tj_tab_ping_gold* by View",
         "the reward sash is turned -45 degrees across the card's corner, which cuts its ends"},
        {"aggregation-*_notice*", "cut: ImageView image=NVFUNSDK.bundle/*/bg_* by QWidget",
         "a notice as short as its text shows its art in two cuts, the top and the foot, so the title band "
         "and the corners keep their shape"},
        {"channelUserCentreComments-*", "cut: Label \"奖励*金币\" by View",
         "the reward sash's text turns with the sash across the card's corner"},
    };
    return list;
}

const QList<LayoutCheck::Entry> &known()
{
    // Faults seen and not mended yet, each with what it stands for.
    static const QList<LayoutCheck::Entry> list{
        {"props-float_tip_*", "no inner margin: Label \"坐骑进阶丹·传说\" by ImageView image=NVFUNSDK.bundle/gifts/bg_supergifts",
         "to mend: the bottom row's two-line tile name touches the panel's bottom border"},

        {"props_follow-*", "low contrast: * in #675130",
         "to mend: text in #675130 reads below 3:1 on what lies behind it"},
        // Props windows (their own issue).
        // Found by the check's margin, contrast, cover, row, field, line-break and count findings
        // on the channel and props screens at 1024x576, 1334x750 and 1920x1080, each seen in
        // the pictures; the screens' issues mend them.
        {"props_follow-*", "low contrast: * in #ffffff",
         "to mend: text in #ffffff reads below 3:1 on what lies behind it"},
        {"props-*", "low contrast: * in #ffffff",
         "to mend: text in #ffffff reads below 3:1 on what lies behind it"},
        {"props_mall-*", "low contrast: * in #ffffff",
         "to mend: text in #ffffff reads below 3:1 on what lies behind it"},
        {"props_window-*", "low contrast: * in #ffffff",
         "to mend: text in #ffffff reads below 3:1 on what lies behind it"},
        {"props_discount-*", "low contrast: * in #ffffff",
         "to mend: text in #ffffff reads below 3:1 on what lies behind it"},
        {"channelUserCentreLists-*", "no inner margin: Label \" 首充双倍 \" by Label \" 首充双倍 \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \" 送VIP* \" by Label \" 送VIP* \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \" 每日返利 \" by Label \" 每日返利 \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \" 上线送VIP* \" by Label \" 上线送VIP* \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \" 首充*折 \" by Label \" 首充*折 \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \" 登录送元宝 \" by Label \" 登录送元宝 \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \" 公测福利 \" by Label \" 公测福利 \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \" 独家礼包 \" by Label \" 独家礼包 \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \" 充值返利 \" by Label \" 充值返利 \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \" 送千抽 \" by Label \" 送千抽 \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"props-*", "covered: Label \"金币\" | ImageView image=NVFUNSDK.bundle/gifts/props_tool_tips",
         "to mend: text half hidden by what is drawn over it, with no cover dimming the screen"},
        {"props-*", "covered: Label \"*\" | ImageView image=NVFUNSDK.bundle/gifts/props_tool_tips",
         "to mend: text half hidden by what is drawn over it, with no cover dimming the screen"},
        {"props_follow-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/gifts/bg_supergifts",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/gifts/bg_supergifts",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props_daily-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/gifts/bg_supergifts",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props_window-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/gifts/bg_supergifts",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props_follow-*", "no inner margin: Label \"*\" by ImageView image=NVFUNSDK.bundle/gifts/time_ptopsbg",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props_follow-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/mall/bgcon_supermall",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props_mall-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/mall/bgcon_supermall",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props-*", "low contrast: * in #795e18",
         "to mend: text in #795e18 reads below 3:1 on what lies behind it"},
        {"props_daily-*", "low contrast: * in #795e18",
         "to mend: text in #795e18 reads below 3:1 on what lies behind it"},
        {"props_window-*", "low contrast: * in #795e18",
         "to mend: text in #795e18 reads below 3:1 on what lies behind it"},
        {"props-*", "no inner margin: Label \"累计充值：*元\" by ImageView image=NVFUNSDK.bundle/gifts/time_titlebg_right",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props_window-*", "no inner margin: Label \"累计充值：*元\" by ImageView image=NVFUNSDK.bundle/gifts/time_titlebg_right",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props-*", "no inner margin: Label \"活动结束：*分\" by ImageView image=NVFUNSDK.bundle/gifts/time_titlebg_right",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props_window-*", "no inner margin: Label \"活动结束：*分\" by ImageView image=NVFUNSDK.bundle/gifts/time_titlebg_right",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props-*", "no inner margin: Label \"活动结束：*天*时\" by ImageView image=NVFUNSDK.bundle/gifts/time_titlebg_right",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props-*", "no inner margin: Label \"已经充值：*元\" by ImageView image=NVFUNSDK.bundle/gifts/time_titlebg_right",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props_window-*", "no inner margin: Label \"已经充值：*元\" by ImageView image=NVFUNSDK.bundle/gifts/time_titlebg_right",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props-*", "badge past its tile: Label \"*\" by ImageView image=NVFUNSDK.bundle/gifts/time_titlebg",
         "to mend: the count runs past the tile it is set on"},
        {"props-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/mall/bgcon_bugturnable",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props_mall-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/mall/bgcon_bugturnable",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/mall/bgcon_sponsovipr",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props_mall-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/mall/bgcon_sponsovipr",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props_mall-*", "low contrast: * in #fffdfb",
         "to mend: text in #fffdfb reads below 3:1 on what lies behind it"},
        {"props_daily-*", "low contrast: * in #5f2f0e",
         "to mend: text in #5f2f0e reads below 3:1 on what lies behind it"},
        {"props_window-*", "low contrast: * in #5f2f0e",
         "to mend: text in #5f2f0e reads below 3:1 on what lies behind it"},
        {"props_daily-*", "low contrast: * in #bf5e1d",
         "to mend: text in #bf5e1d reads below 3:1 on what lies behind it"},
        {"props_window-*", "low contrast: * in #bf5e1d",
         "to mend: text in #bf5e1d reads below 3:1 on what lies behind it"},
        {"props_daily-*", "no inner margin: Label \"元宝\" by ImageView image=NVFUNSDK.bundle/portrait/bg_voucher.png",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props_daily-*", "no inner margin: Label \"金币\" by ImageView image=NVFUNSDK.bundle/portrait/bg_voucher.png",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props_daily-*", "no inner margin: Label \"强化石\" by ImageView image=NVFUNSDK.bundle/portrait/bg_voucher.png",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props_daily-*", "no inner margin: Label \"经验丹\" by ImageView image=NVFUNSDK.bundle/portrait/bg_voucher.png",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props_daily-*", "covered: Label \"豪华礼包\" | ImageView image=NVFUNSDK.bundle/gifts/props_tool_tips",
         "to mend: text half hidden by what is drawn over it, with no cover dimming the screen"},
        {"props-*", "no inner margin: Label \"累计在线：*分钟\" by ImageView image=NVFUNSDK.bundle/gifts/time_titlebg_right",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props_window-*", "no inner margin: Label \"累计在线：*分钟\" by ImageView image=NVFUNSDK.bundle/gifts/time_titlebg_right",
         "to mend: text touches its card's, tab's or panel's border"},
        {"props_window-*", "low contrast: * in #675130",
         "to mend: text in #675130 reads below 3:1 on what lies behind it"},
        {"props_discount-*", "past its panel's frame: TableView by ImageView image=NVFUNSDK.bundle/gifts/bg_superdiscount",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"channelUserCentreLists-*", "no inner margin: Label \"盒子独家礼包\" by View",
         "to mend: text touches its card's, tab's or panel's border"},
        {"channel-*", "no inner margin: Label \"盒子独家礼包\" by View",
         "to mend: text touches its card's, tab's or panel's border"},
        {"channel-UserCentre_welfareRebate-*", "row cut: Label \"VIP*\" by TableView",
         "to mend: the VIP table, which does not scroll, is cut by the foot of the welfare page; the page shows its "
         "scroll cue, which the check does not read for a list inside it yet"},
        {"channel-UserCentre_welfareRebate-*", "row cut: Label \"*元\" by TableView",
         "to mend: the VIP table, which does not scroll, is cut by the foot of the welfare page; the page shows its "
         "scroll cue, which the check does not read for a list inside it yet"},
        {"channel-*", "no inner margin: TJShowLabel \"*. 首次登录即送新手礼包一份，内含钻石、金币与经验药水。 *…\" by View",
         "to mend: text touches its card's, tab's or panel's border"},
        {"channelUserCentreComments-*", "no inner margin: Label \"请输入评论内容\" by View",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreInput-*", "no inner margin: Label \"请输入评论内容\" by View",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \"  *.*折  \" by Label \"  *.*折  \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \"  *折  \" by Label \"  *折  \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \"  盒子*折  \" by Label \"  盒子*折  \"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \"活动\" by Label \"活动\"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \"公告\" by Label \"公告\"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channelUserCentreLists-*", "no inner margin: Label \"福利\" by Label \"福利\"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"channel-*", "no inner margin: Label \"*\" by Label \"*\"",
         "to mend: the user centre keeps its unscaled layout in the large window while the margin scales: "
         "the word sits a few pixels from its edge",
         "1920x1080"},
        {"props_follow-*", "past its panel's frame: CollectionView by ImageView image=NVFUNSDK.bundle/portrait/bgcon_supermall",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props-*", "past its panel's frame: CollectionView by ImageView image=NVFUNSDK.bundle/portrait/bgcon_supermall",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
        {"props_mall-*", "past its panel's frame: CollectionView by ImageView image=NVFUNSDK.bundle/portrait/bgcon_supermall",
         "to mend: the list runs past the field drawn in its panel's art, its last rows over the border"},
    };
    return list;
}

} // namespace LayoutFindings
