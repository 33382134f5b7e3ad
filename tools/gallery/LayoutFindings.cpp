#include "LayoutFindings.h"

namespace LayoutFindings {

const QList<LayoutCheck::Entry> &allowed()
{
    static const QList<LayoutCheck::Entry> list{
        {"*-portrait", "cut: Button image=NVFUNSDK.bundle/portrait/main_close_gift by *",
         "the portrait windows' close button starts 5 units left of the window"},
        {"*-landscape", "cut: ImageView image=NVFUNSDK.bundle/mall/page_menu_*selected by NVJHPropsMenuCell",
         "the mall tab rows shift their background right along the column's curve inside the 75-wide row"},
        {"*", "cut: Label * by NVJHPropsButton *",
         "a tile's name line is wider than the tile its caller makes (56 on 50, or 2 + 48 in portrait units)"},
        {"*", "cut: Button image=NVFUNSDK.bundle/*/img_float_gift* by *",
         "the daily gift button's frames reach a few pixels past the pane's edge"},
        {"*-portrait", "cut: ImageView image=NVFUNSDK.bundle/portrait/bg_mallbottom by *",
         "the portrait mall pane's bottom plate (8, 361, 365, 84) runs past the pane's bottom"},
        {"*-portrait", "cut: ImageView image=NVFUNSDK.bundle/portrait/bg_timebuy by NVPorLimitBuyChildCell",
         "the limit-buy row background is 98 high in rows of 96"},
        {"*-portrait", "cut: Label \"激活永久有效\" by ImageView image=NVFUNSDK.bundle/portrait/bg_propsImg",
         "the sponsor tier's rule line is 78 wide in its 77-wide plate"},
        {"*-landscape", "cut: Label \"\uFFFC*\" by *",
         "a pane's activity-ended line (x 120 or 150, 480 wide) runs past the pane; its text stays inside"},
        {"*-landscape", "cut: Label \"冬至佳节，充值即送限定好礼！\" by NVHolidayWelfareCell",
         "the holiday subtitle's line (124, 92, 444, 20) runs past the pane; its text stays inside"},
        {"*-portrait", "cut: ImageView image=NVFUNSDK.bundle/portrait/getforfreetips by NVPorResourceBtn *",
         "the claimable badge hangs over the tier button's top edge"},
        {"props-prizes_*", "cut: ImageView image=NVFUNSDK.bundle/portrait/frame_table* by View",
         "the prize pop-up draws its art in two parts, the top and the foot, each cut to its share, so a panel "
         "lower than the art keeps the ribbon and the corners at their shape"},
        {"*-portrait", "past its panel: TableView by ImageView image=NVFUNSDK.bundle/portrait/bg_privilegift",
         "the portrait tier browsers' lists reach past their 320 x 378 plate: the tier column (43 x 378 from 3 "
         "down) by 3 units below, the cumulative rows (290 wide from x 45) by 15 on the right; what their rows "
         "show stays inside the plate"},
        {"*", "over its panel's frame: Button image=NVFUNSDK.bundle/*/img_float_gift* by *",
         "the daily gift button sits on the panel's corner, over its border"},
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
    static const QList<LayoutCheck::Entry> list{};
    return list;
}

} // namespace LayoutFindings
