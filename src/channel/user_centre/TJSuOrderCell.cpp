/*
 * Draws one game row from a TJSuOrderModel. setModel fills the texts, decides which tags show and
 * then calls layoutTags, because tag widths depend on their words. resizeEvent places the fixed
 * parts and calls layoutTags too, so both new content and a new width lead to the same tag layout.
 * Frames are worked out in points and converted by PointScale::Frames.
 */
#include "TJSuOrderCell.h"

#include "Font.h"
#include "PointScale.h"
#include "ImageView.h"
#include "Label.h"
#include "TJPalette.h"
#include "UIImageViewTJExtension.h"
#include "UIViewExtension.h"
#include "View.h"
#include "ViewLayer.h"

namespace {
const QColor kAccent(0x61, 0x37, 0xE7);
// Where the text column starts: the icon's left edge 15, its width 60 and a gap of 12.
constexpr double kTextLeft = 87;
// Room each side of a tag's word, besides the spaces around it, so the word keeps clear of
// the tag's edges at every window size.
constexpr double kTagPadding = 5;
constexpr double kTagGap = 6;
} // namespace

TJSuOrderCell::TJSuOrderCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_iconView(new ImageView(this))
    , m_nameL(new Label(this))
    , m_showL(new Label(this))
    , m_tagL(new Label(this))
    , m_line(new View(this))
{
    setBackgroundColor(Qt::white);
    m_nameL->setFont(Font::systemFontOfSize(15, QFont::Medium));
    m_nameL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_showL->setFont(Font::systemFontOfSize(12));
    m_showL->setTextColor(TJPalette::secondaryText);
    m_tagL->setFont(Font::systemFontOfSize(11));
    m_tagL->setTextColor(Qt::white);
    m_tagL->setBackgroundColor(TJPalette::purple);
    m_tagL->setAlignment(Qt::AlignCenter);
    // Tags start hidden, and setModel shows those that have text.
    m_tagL->hide();
    for (int i = 0; i < kTagCount; ++i) {
        auto *tag = new Label(this);
        tag->setFont(Font::systemFontOfSize(11));
        tag->setTextColor(kAccent);
        tag->setBackgroundColor(QColor(0xF0, 0xEB, 0xFD));
        tag->setAlignment(Qt::AlignCenter);
        tag->hide();
        m_tags[size_t(i)] = tag;
    }
    m_line->setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    setFrame(QRectF(0, 0, 375, kRowHeight));
}

// Maps view tags 10, 11 and 12 to indexes 0, 1 and 2; any other number gives null, so callers must
// check.
Label *TJSuOrderCell::viewWithTag(int tag) const
{
    const int i = tag - kFirstTag;
    return i >= 0 && i < kTagCount ? m_tags[size_t(i)] : nullptr;
}

void TJSuOrderCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyToPage(this, at.scale());
    const double w = at.width();
    at(m_iconView, QRectF(15, 15, 60, 60));
    m_iconView->setCornerRadius(at.px(12));
    // The 90 points kept free on the right leave room for the discount tag: in a 375-point row the
    // name ends at 285.
    at(m_nameL, QRectF(kTextLeft, 14, w - kTextLeft - 90, 20));
    at(m_showL, QRectF(kTextLeft, 60, w - kTextLeft - 15, 16));
    at(m_line, QRectF(15, kRowHeight - 1, w - 30, 1));
    layoutTags();
}

void TJSuOrderCell::layoutTags()
{
    // In a narrow row (a small window's canvas) the tags give up some of their room, not their
    // place in the row.
    const PointScale::Frames at(this);
    double words = 0;
    int shown = 0;
    QList<double> wordWidths;
    for (Label *tag : m_tags) {
        tag->sizeToFit();
        // sizeToFit measures in pixels, while the sums here are in points, so the width is
        // converted first.
        wordWidths << at.pt(UIViewExtension::width(tag));
        // isHidden tells whether the tag itself was hidden. isVisible would also be false while
        // the row is off screen, and no tag would be counted.
        if (!tag->isHidden()) {
            words += wordWidths.last() + kTagGap;
            ++shown;
        }
    }
    const double room = at.width() - kTextLeft - 15 - words;
    // The spare room is shared between both sides of each shown tag, from 1 to 5 points. With
    // three 40-point words, words is 138: a 375-point row leaves 135, so padding is 5, while a
    // 260-point row leaves 20, so it is 20 / 6, about 3.3. Below the minimum of 1 the tags can run
    // past the margin.
    const double padding = shown ? qBound(1.0, room / (2 * shown), kTagPadding) : kTagPadding;
    double x = kTextLeft;
    for (int i = 0; i < kTagCount; ++i) {
        // Hidden tags get frames too, but they come after the shown ones, so they leave no hole in
        // the row.
        at(m_tags[size_t(i)], QRectF(x, 37, wordWidths.at(i) + 2 * padding, 18));
        m_tags[size_t(i)]->setCornerRadius(at.px(3));
        x += wordWidths.at(i) + 2 * padding + kTagGap;
    }
    m_tagL->sizeToFit();
    // The discount tag is placed from the right edge and keeps its full padding: with 30 points of
    // text it is 40 wide and starts at 320 in a 375-point row.
    const double discountWidth = at.pt(UIViewExtension::width(m_tagL)) + 2 * kTagPadding;
    at(m_tagL, QRectF(at.width() - discountWidth - 15, 14, discountWidth, 18));
}

// Sets or clears every part, because a reused cell still holds the previous game's texts and tags.
void TJSuOrderCell::setModel(const TJSuOrderModel &model)
{
    m_model = model;
    UIImageViewTJExtension::setGameIconWithUrlStr(m_iconView, model.pic1, QStringLiteral("tj_tab_gamePlace.png"));
    m_nameL->setText(model.gamename);
    // The three-argument arg fills all places in one pass, so a "%2" inside the welfare text is
    // not replaced. It takes strings, hence QString::number.
    m_showL->setText(QStringLiteral("%1 %2 %3人在玩").arg(model.welfare, model.gamesize, QString::number(model.downloadnum)));
    for (int i = 0; i < kTagCount; ++i) {
        Label *tag = m_tags[size_t(i)];
        // With two entries in fuli, tags 0 and 1 show and tag 2 is emptied and hidden; entries
        // after the third are ignored.
        const bool shown = model.fuli.size() > i;
        tag->setText(shown ? QStringLiteral(" %1 ").arg(model.fuli.at(i)) : QString());
        tag->setHidden(!shown);
    }
    if (!model.box_discount.isEmpty()) {
        m_tagL->setText(QStringLiteral("  %1  ").arg(model.box_discount));
        m_tagL->show();
        UIViewExtension::setCornerRadius(m_tagL, 7 * PointScale::of(this), ViewLayer::TopRight | ViewLayer::BottomLeft);
    } else {
        m_tagL->setText(QString());
        m_tagL->hide();
    }
    // New words change the tag widths without resizing the row, so no resizeEvent would do this.
    layoutTags();
}
