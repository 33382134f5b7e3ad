/*
 * Shows one sub-account as a card that folds and unfolds. The fold button's selected state is the
 * fold state: setBtnIsShow derives the bottom space and the details' visibility from it and lays
 * out again. A tap also records the state in the cell's own model and reports it through the
 * refresh block, whose receiver is expected to give the row its new height; the resize then brings
 * another layout.
 */
#include "TJSuSuNameCell.h"

#include "Button.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "TJPalette.h"
#include "UIColorPymExtention.h"
#include "Value.h"
#include "View.h"

#include <QPointer>

namespace {
const QColor kPurple = UIColorPymExtention::colorWithHexString(QStringLiteral("#6137E7"));
const QColor kText(0x33, 0x33, 0x33);

Label *line(QWidget *parent, double size, const QColor &color)
{
    auto *l = new Label(parent);
    PointScale::setFont(l, size);
    l->setTextColor(color);
    return l;
}
} // namespace

// Members are initialised in the header's declaration order, so m_bgView and m_titlesView must
// stay declared before the children that take them as parent.
TJSuSuNameCell::TJSuSuNameCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_bgView(new View(this))
    , m_nameL(line(m_bgView, 15, kText))
    , m_lastL(line(m_bgView, 11, kPurple))
    , m_btn(new Button(m_bgView))
    , m_titlesView(new View(m_bgView))
    , m_roleL(line(m_titlesView, 12, TJPalette::secondaryText))
    , m_levelL(line(m_titlesView, 12, TJPalette::secondaryText))
    , m_serverL(line(m_titlesView, 12, TJPalette::secondaryText))
{
    setFrame(QRectF(0, 0, 345, kFoldedHeight));
    setSelectionStyle(SelectionStyle::None);
    m_bgView->setBackgroundColor(Qt::white);
    m_lastL->setText(QStringLiteral("最近登录"));
    m_lastL->setAlignment(Qt::AlignCenter);
    m_lastL->setBorder(1, kPurple);
    m_btn->setAccessibleName(QStringLiteral("展开"));
    connect(m_btn, &Button::clicked, this, &TJSuSuNameCell::doBtnClick);
    awakeFromNib();
}

void TJSuSuNameCell::awakeFromNib()
{
    m_bgView->setBorder(1, kPurple);
    m_btn->setImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_login_subArrow.png")));
    // The same arrow turned a quarter clockwise.
    m_btn->setImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_login_subArrowOpen.png")), Button::Selected);
}

void TJSuSuNameCell::setModel(const TJSuSubNameModel &model)
{
    m_model = model;
    m_nameL->setText(model.nickname);
    m_lastL->setVisible(Value::boolValue(model.lasttime));
    m_roleL->setText(QStringLiteral("角色名：%1").arg(model.rolename));
    m_levelL->setText(QStringLiteral("等级：%1").arg(model.rolelevel));
    m_serverL->setText(QStringLiteral("区服：%1").arg(model.zonename));
    // Comes after the texts, because it runs the layout, which measures them to size the columns.
    setBtnIsShow(model.isShow);
}

void TJSuSuNameCell::setBtnIsShow(bool show)
{
    m_btn->setSelected(show);
    // The two values differ by 30, as kFoldedHeight and kUnfoldedHeight do. Change them together,
    // or the button's line moves when the row folds.
    m_btnBottom = show ? 40 : 10;
    m_titlesView->setHidden(!show);
    layout();
}

void TJSuSuNameCell::doBtnClick()
{
    const bool show = !m_btn->isSelected();
    setBtnIsShow(show);
    m_model.isShow = show;
    if (m_doRefreshBlock) {
        // The block can lead to this cell being filled again and given a new block while the old
        // one still runs; the local copy keeps the running one alive.
        const auto block = m_doRefreshBlock;
        block(m_rowPath, m_model);
    }
}

void TJSuSuNameCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layout();
}

void TJSuSuNameCell::layout()
{
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyFonts(this, at.scale());
    const double w = at.width();
    const double h = at.height();
    at(m_bgView, QRectF(15, 8, w - 30, h - 8));
    m_bgView->setCornerRadius(at.px(6));
    const double cw = w - 30;
    // The name and the last-used mark stand on the fold button's line, folded or not.
    const double btnTop = h - 8 - m_btnBottom - 34;
    at(m_nameL, QRectF(15, btnTop, cw - 140, 34));
    at(m_lastL, QRectF(cw - 120, btnTop + 8, 60, 18));
    m_lastL->setCornerRadius(at.px(9));
    at(m_btn, QRectF(cw - 48, btnTop, 40, 34));
    // The detail line runs on under the fold button, which sits higher once unfolded.
    const double available = cw - 30;
    at(m_titlesView, QRectF(15, 48, available, 36));
    // Each detail gets the width its text needs plus an even share of the room left, so
    // none is cut while the three fit; longer texts fall back to equal columns.
    const QList<Label *> details{m_roleL, m_levelL, m_serverL};
    QList<double> widths;
    double needed = 0;
    for (Label *label : details) {
        widths << at.pt(label->sizeThatFits(QSize()).width());
        needed += widths.last();
    }
    // At a row width of 345 the details have 285 points. Texts needing 80, 40 and 90 leave 75
    // spare, so the columns become 105, 65 and 115. Texts needing more than 285 in total get 95
    // each.
    const double spare = available - needed;
    double x = 0;
    for (int i = 0; i < details.size(); ++i) {
        const double column = spare >= 0 ? widths.at(i) + spare / details.size() : available / details.size();
        at(details.at(i), QRectF(x, 0, column, 36));
        x += column;
    }
}
