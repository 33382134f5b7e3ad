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
        {"channel-*", "cut: TamHelperBtn image=TJSDK.bundle/tj_suIcon_* by Window",
         "docked, the floating button hangs half off the screen's edge"},
        {"channelUserCentreComments-*", "cut: ImageView image=TJSDK.bundle/tj_tab_ping_gold* by View",
         "the reward sash is turned -45 degrees across the card's corner, which cuts its ends"},
        {"aggregation-*_notice*", "cut: ImageView image=NVFUNSDK.bundle/*/bg_* by QWidget",
         "a notice as short as its text shows its art in two cuts, the top and the foot, so the title band "
         "and the corners keep their shape"},
        {"channelUserCentreComments-*", "cut: Label \"奖励*金币\" by View",
         "the reward sash's text turns with the sash across the card's corner"},
        {"props*-portrait",
         "over its panel's frame: Button image=NVFUNSDK.bundle/gifts/time_gift_selectclose by ImageView image=NVFUNSDK.bundle/portrait/frame_*",
         "a portrait pop-up's close button sits on the top-right corner of its frame art (frame_propsbg, "
         "frame_bgprops, frame_table*), over the rim, as the close button of every props window does"},
        {"channelUserCentreComments-sort_menu-*", "dims part of what is below: View by View",
         "the sort menu dims the comments under its own bar: the bar and the menu it opens stay bright"},
        {"channelWallet-voucher_log-*", "dims part of what is below: View by View",
         "the source filter dims the log under its own bar: the bar and the menu it opens stay bright"},
    };
    return list;
}

const QList<LayoutCheck::Entry> &known()
{
    // Faults seen and not mended yet, each with what it stands for.
    static const QList<LayoutCheck::Entry> list{
        {"props*", "no inner margin: Button * by Button *",
         "props buttons whose titles reach the rim of their capsule art (购 买, 规则, 免费激活, 确 定, 已领取, "
         "再抽一次, 已兑换, 前往, 已购买, 免费领取, the sponsor prices): in from the view's edge, on the drawn rim"},
        {"props*-landscape", "no inner margin: Label * by NVSponsorTier image=NVFUNSDK.bundle/mall/img_sponsorBg",
         "landscape sponsor column: its name, rule and list titles run onto the rims drawn in the column art"},
        {"props*", "no inner margin: Label * by ImageView image=NVFUNSDK.bundle/gifts/props_tool_tips",
         "the float tip's lines run onto the bubble's drawn rim"},
        {"props*-portrait", "no inner margin: Label * by NVPorResourceBtn image=NVFUNSDK.bundle/portrait/bg_reitem_*",
         "portrait resource store tiers: the price runs onto the rim of the tier button's art"},
        {"props*-portrait", "no inner margin: Label * by ImageView image=NVFUNSDK.bundle/portrait/bg_propsicon",
         "portrait resource store: a prop's count runs onto the rim of its icon plate"},
        {"props*-landscape", "no inner margin: Label * by ImageView image=NVFUNSDK.bundle/mall/progress_super*",
         "super turntable: the progress figure runs onto the rim of its track"},
        {"props-float_tip_*-portrait", "text small for its panel: Label * by ImageView image=NVFUNSDK.bundle/gifts/bg_supergifts",
         "the float tip's item names stand at 6 design units over the gifts panel's art, under 1.5 % of its height"},
        {"props_mall-*-portrait", "text large for the screen: ImageView image=NVFUNSDK.bundle/portrait/por_shoptitlebg",
         "the portrait mall's title art draws its words at three times the body text and more"},
    };
    return list;
}

} // namespace LayoutFindings
