#include "NVPropsTabBand.h"

#include "NVPropsPalette.h"
#include "NVPropsStyle.h"
#include "ScrollView.h"

#include <algorithm>
#include <cmath>

namespace NVPropsTabBand {

EdgeCue::Look cueLook(int size)
{
    EdgeCue::Look look;
    look.chevron = NVPropsPalette::RibbonTitle;
    // The deep red of the window's rim, softened, so the chevron reads on the dark cover and
    // on the window's art alike.
    look.backdrop = QColor(120, 24, 18, 190);
    look.size = size;
    return look;
}

void showCues(ScrollView *list, bool landscape, double depth)
{
    list->setShowsEdgeCues(true, cueLook(qRound(NVPropsStyle::scale(landscape, depth))));
}

void keepWholeTabs(ScrollView *list, bool landscape, bool vertical, double pitch, double spacing, double trailing,
                   double axis)
{
    if (pitch <= 0)
        return;
    const double length = vertical ? list->height() : list->width();
    const double content = (vertical ? list->contentSize().height() : list->contentSize().width()) - trailing;
    double before = 0;
    double after = 0;
    if (content > length + 1) {
        const double least = NVPropsStyle::scale(landscape, BandRoom);
        const double tabs = std::max(1.0, std::floor((length - 2 * least + spacing) / pitch));
        const double shown = tabs * pitch - spacing;
        const double room = std::max(0.0, length - shown);
        // Set off the middle towards an axis, the narrower band still holds its chevron with
        // room on both sides of it.
        const double edge = std::min(std::max(least, NVPropsStyle::scale(landscape, CueDepth + 4)), room / 2);
        before = axis < 0 ? std::floor(room / 2) : std::floor(std::clamp(axis - shown / 2, edge, room - edge));
        after = room - before;
    }
    EdgeInsets clip = list->contentClipInsets();
    EdgeInsets inset = list->contentInset();
    double &clipBefore = vertical ? clip.top : clip.left;
    double &clipAfter = vertical ? clip.bottom : clip.right;
    if (clipBefore == before && clipAfter == after)
        return;
    clipBefore = before;
    clipAfter = after;
    (vertical ? inset.top : inset.left) = before;
    (vertical ? inset.bottom : inset.right) = std::max(0.0, after - trailing);
    list->setContentInset(inset);
    list->setContentClipInsets(clip);
    // Rest on a whole tab: a list not scrolled yet on its first one, after the first band.
    const QPointF least = list->minimumContentOffset(), most = list->maximumContentOffset();
    const double from = vertical ? least.y() : least.x();
    const double to = std::max(from, vertical ? most.y() : most.x());
    const double now = vertical ? list->contentOffset().y() : list->contentOffset().x();
    const double at = now <= 0 ? from : std::clamp(from + std::round((now - from) / pitch) * pitch, from, to);
    const QPointF offset = list->contentOffset();
    list->setContentOffset(vertical ? QPointF(offset.x(), at) : QPointF(at, offset.y()));
}

void centreTab(ScrollView *list, bool vertical, const QRectF &tab, double pitch, bool animated)
{
    if (pitch <= 0)
        return;
    const QPointF least = list->minimumContentOffset(), most = list->maximumContentOffset();
    const double from = vertical ? least.y() : least.x();
    const double to = vertical ? most.y() : most.x();
    // Offsets from the first band on, a whole tab at a time, keep the tabs whole.
    const double centred = vertical ? tab.center().y() - list->height() / 2.0 : tab.center().x() - list->width() / 2.0;
    const double at = std::clamp(from + std::round((centred - from) / pitch) * pitch, from, std::max(from, to));
    const QPointF now = list->contentOffset();
    list->setContentOffset(vertical ? QPointF(now.x(), at) : QPointF(at, now.y()), animated);
}

} // namespace NVPropsTabBand
