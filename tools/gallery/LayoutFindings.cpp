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
        {"*-portrait", "cut: ImageView image=NVFUNSDK.bundle/luck/img_luck by NVJHLuckyGiftView",
         "the lucky gift's art takes its own size and overhangs the pop-up's box in portrait"},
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
        {"channelUserCentreComments-*", "cut: Label \"奖励*金币\" by View",
         "the reward sash's text turns with the sash across the card's corner"},
    };
    return list;
}

const QList<LayoutCheck::Entry> &known()
{
    // Faults seen and not mended yet, each with what it stands for.
    static const QList<LayoutCheck::Entry> list{
        // Props windows (their own issue).
        {"*-portrait", "cut: Button image=NVFUNSDK.bundle/portrait/main_close_gift by *",
         "to mend: the portrait windows' close button starts 5 units left of the window and shows clipped by "
         "the screen's edge"},
        {"*-portrait", "cut: ImageView image=NVFUNSDK.bundle/portrait/bg_mallbottom by *",
         "to mend: the portrait mall pane's bottom plate (8, 361, 365, 84) runs below the pane and over its "
         "last row"},
        {"*-portrait", "cut: Label \"激活永久有效\" by ImageView image=NVFUNSDK.bundle/portrait/bg_propsImg",
         "to mend: the sponsor tier's rule line fills its plate (78 wide in 77) and touches its borders"},
        {"*-landscape", "cut: Label \"*天*时*分\" by NVSponsorTier *",
         "to mend: the free-activation countdown sits on the detail box's bottom border, 60 left of the free "
         "button, past the tier column"},
        {"*-portrait", "past its panel: TableView by ImageView image=NVFUNSDK.bundle/portrait/bg_privilegift",
         "to mend: the portrait tier browsers' lists reach past their 320 x 378 plate: the tier column by 3 "
         "units below, the cumulative rows by 15 over its right border"},
    };
    return list;
}

} // namespace LayoutFindings
