#pragma once

#include "AttributedText.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>

class Label;
class QWidget;
class TableView;

// Design units of the props windows: frames and fonts scaled with the landscape or the
// portrait function, as each view was made.
namespace NVPropsStyle {

// The mall tabs' titles: the selected one in the deep brown of the gold art's shadows (the
// window's orange-brown read below 3:1 on it), the others in the window's brown.
inline const QColor SelectedMallTab(110, 44, 10);
inline const QColor MallTab(113, 51, 39);

QRect frame(bool landscape, double x, double y, double width, double height);
double scale(bool landscape, double length);
// A length the windows give in points (a padding, a corner radius, a shadow offset, a font
// size): scaled with the window's design scale like the design units around it, so every
// window keeps its proportions at any window size. On the phone a point and a design unit
// are one length.
double points(bool landscape, double length);
QPointF points(bool landscape, const QPointF &offset);
// A text shadow whose offset and blur are given in points.
TextShadow shadow(bool landscape, const QColor &color, const QPointF &offset, double blur = 0);
// The fewest pixels a props text is drawn at, and the design size the windows' ordinary small
// texts (a tile's caption and count) are given in: a text given smaller (a slot's count) is
// drawn at no fewer pixels than LeastTextPixels, nor than a SmallTextSize text would take, so
// it reads on a small window without outgrowing a very small one.
constexpr int LeastTextPixels = 11;
constexpr double SmallTextSize = 8;
// The pixel size of a text of size design units.
int textPixels(bool landscape, double size);
// The font of that name at size design units, in textPixels.
QFont font(bool landscape, const QString &name, double size);
// A label in parent with the named font at size design units, its colour, alignment and
// number of lines (0: as many as needed).
Label *label(QWidget *parent, bool landscape, const QString &fontName, double size, const QColor &color,
             Qt::Alignment alignment, int lines = 1);
// Sets the right-aligned line on a plate's art (the amounts on time_titlebg_right) at width by
// height design units from the plate's left, its right end kept PlateInset off the plate's
// right border, where the art's rim is.
constexpr double PlateInset = 8;
void setOnPlate(Label *label, bool landscape, double width, double height);
// How far a capsule button's title may shrink to keep clear of the capsule's rim
// (Button::setMinimumTitleScale).
constexpr double LeastTitleScale = 0.75;
// The largest pixel size of font, down to minimumScale of it, at which text stands on one
// line in width.
QFont fittedFont(const QString &text, const QFont &font, double width, double minimumScale = 0.75);
// Gives label the font fitted to its own text and width.
void fitOnOneLine(Label *label, const QFont &font, double minimumScale = 0.75);
// A short title (no spaces or line breaks of its own) that needs more than one line at width,
// with its characters shared evenly between the lines ("每日\n累充", not "每日累\n充"); any
// other text as it is.
QString balancedLines(const QString &text, const QFont &font, double width);
// A rule text as the props windows set it (NVJHDataFormat::attContentText): left aligned,
// lines 2 points apart, the first line indented 15 points.
AttributedText contentText(bool landscape, const QString &text);
// A count as every tile sets it, and a word that must read on light or gold art (an open
// step's state): white, outlined in the art's brown so it reads on a light tile, a gold one
// or the plate under it alike. The label's own font is kept.
AttributedText outlinedText(const QString &text);
// Shows text on label in that style.
void showOutlined(Label *label, const QString &text);
// A pane's list of rows: see-through, no bounce past its ends, no row selection, and no
// scroll bar but a chevron at an end past which rows lie hidden, so a last row the frame
// cuts reads as more to scroll to.
void paneList(TableView *table, double rowHeight);
// Menus "2", "4" and "7" are drawn with the discount art.
bool usesDiscountArt(const QString &menuId);
// The version label of every props window.
QString versionText();

} // namespace NVPropsStyle
