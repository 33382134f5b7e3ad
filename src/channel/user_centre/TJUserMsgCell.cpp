/*
 * Builds the subviews of a message row once, places them again on every resize and fills them from
 * a model, so a reused cell needs only a new setModel call.
 */
#include "TJUserMsgCell.h"

#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "PointScale.h"
#include "TJPalette.h"
#include "Value.h"
#include "View.h"

TJUserMsgCell::TJUserMsgCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_iconView(new ImageView(QStringLiteral("TJSDK.bundle/tj_tab_msgIcon"), this))
    , m_nameL(new Label(this))
    , m_timeL(new Label(this))
    , m_showL(new Label(this))
    , m_pointView(new View(this))
    , m_line(new View(this))
{
    setBackgroundColor(Qt::white);
    m_nameL->setFont(Font::systemFontOfSize(15, QFont::Medium));
    m_nameL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_timeL->setFont(Font::systemFontOfSize(12));
    m_timeL->setTextColor(TJPalette::secondaryText);
    m_timeL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_showL->setFont(Font::systemFontOfSize(13));
    m_showL->setTextColor(QColor(0x66, 0x66, 0x66));
    m_pointView->setBackgroundColor(QColor(0xF5, 0x3F, 0x3F));
    m_line->setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    setFrame(QRectF(0, 0, 375, kRowHeight));
}

void TJUserMsgCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyToPage(this, at.scale());
    // Width in points, from which the right-hand columns are derived: at 375 the title runs from
    // 71 to 245, exactly where the time starts, and the time ends at 360, 15 short of the edge.
    const double w = at.width();
    at(m_iconView, QRectF(15, 19, 44, 44));
    at(m_pointView, QRectF(52, 18, 8, 8));
    // Half of the dot's 8 points, which turns the square into a circle.
    m_pointView->setCornerRadius(at.px(4));
    at(m_nameL, QRectF(71, 16, w - 71 - 130, 22));
    at(m_timeL, QRectF(w - 130, 16, 115, 22));
    at(m_showL, QRectF(71, 44, w - 86, 20));
    at(m_line, QRectF(15, kRowHeight - 1, w - 30, 1));
}

void TJUserMsgCell::setModel(const TJUserMsgModel &model)
{
    m_model = model;
    m_nameL->setText(model.title);
    m_timeL->setText(model.addtime);
    m_showL->setText(model.content);
    // Set on every call, in both directions, so a reused cell doesn't keep the dot of the message
    // it showed before.
    m_pointView->setHidden(Value::boolValue(model.status));
}
