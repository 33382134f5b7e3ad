/*
 * Holds two fixed tables of findings, which differ in why an entry stands: the screen is drawn
 * that way on purpose, or the fault is still open. Each entry pairs a scene pattern with a finding
 * pattern and a reason. The tables only supply data; the comparing is left to the caller.
 */
#include "LayoutFindings.h"

namespace LayoutFindings {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QList<LayoutCheck::Entry> &allowed()
{
    // A finding pattern is held against "kind: views", so it starts with the kind and a colon, and
    // a finding's place plays no part. "cut: ImageView image=TJSDK.bundle/tj_tab_ping_gold* by
    // View" takes any ending of that image name, but only a cut by View. No entry here gives
    // sizes, so each holds at every window size.
    static const QList<LayoutCheck::Entry> list{
        {"props_mall-super_turntable*-landscape",
         "off its plate's centre: Label \"*/*\" by ImageView image=NVFUNSDK.bundle/mall/progress_super",
         "the super turntable's count stands at the centre of its track's part in sight: the prize icon covers the "
         "left end of the track art progress_super"},
        {"channel-*", "cut: TamHelperBtn image=TJSDK.bundle/tj_suIcon_* by Window",
         "docked, the floating button (its art tj_suIcon_*, on every channel screen with a session) hangs half off "
         "the screen's edge"},
        {"channelUserCentreComments-*", "cut: ImageView image=TJSDK.bundle/tj_tab_ping_gold* by View",
         "the reward sash is turned -45 degrees across the card's corner, which cuts its ends"},
        {"aggregation-*_notice*", "cut: ImageView image=NVFUNSDK.bundle/*/bg_* by QWidget",
         "a notice as short as its text shows its art in two cuts, the top and the foot, so the title band "
         "and the corners keep their shape"},
        {"props*-portrait",
         "over its panel's frame: Button image=NVFUNSDK.bundle/gifts/time_gift_selectclose by ImageView image=NVFUNSDK.bundle/portrait/frame_*",
         "a portrait pop-up's close button sits on the top-right corner of its frame art (frame_propsbg, "
         "frame_bgprops, frame_table*), over the rim, as the close button of every props window does"},
        {"channel-toast_wrapped-*", "toast wider than its cap: View",
         "the channel toast is as wide as its text on one line, up to its view's width less 20 on either side, "
         "where it wraps: the width the channel SDK gives it; the status toast keeps to the cap"},
        {"channelUserCentreInput-four_lines-*", "no scroll cue: TJStickerTextView a11y=\"请输入评论内容\"",
         "the comment field grown with its text can hold a pixel less than its lines where its edges round, "
         "at 1920 by 1080; it keeps the line being typed in sight and shows every line whole"},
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
