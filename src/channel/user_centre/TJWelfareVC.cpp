/*
 * Builds a scrolling page of three stacked cards and fills them from one server reply. Loading the
 * view makes the widgets, lays them out empty and sends the request; a good reply goes to
 * takeReply, which stores the texts, the table rows and the heights and then lays out again. The
 * two fold buttons change a stored height and run the same layout, so viewWillLayoutSubviews is
 * where those heights become frames. The table's height is kept in points and the welfare text's
 * in pixels, so the latter is converted before it is added to point values.
 */
#include "TJWelfareVC.h"

#include "Button.h"
#include "EdgeFade.h"
#include "Font.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "ScrollView.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJShowLabel.h"
#include "TJSuTabBarVC.h"
#include "TJWelfareVipCell.h"
#include "TableView.h"
#include "TamHrzNetTool.h"
#include "TamMessage.h"
#include "UIColorPymExtention.h"
#include "UIViewExtension.h"
#include "Value.h"
#include "View.h"

#include <QtMath>

namespace {
constexpr double kMargin = 16;
constexpr double kCardGap = 12;
// Where a card's content starts, under its heading.
constexpr double kContentTop = 48;
constexpr double kFoldButtonHeight = 28;
constexpr double kFoldButtonGap = 8;
// Room under a folding text or table for its fold button.
constexpr double kFoldButtonRoom = kFoldButtonGap + kFoldButtonHeight + kFoldButtonGap;
constexpr double kBottomWithoutButton = 16;

QColor hex(const char *text)
{
    return UIColorPymExtention::colorWithHexString(QString::fromLatin1(text));
}

// The heading gets an object name because no pointer to it is kept: placeHeading finds it by that
// name at layout time.
View *card(QWidget *parent, const QString &heading)
{
    auto *view = new View(parent);
    view->setBackgroundColor(Qt::white);
    auto *title = new Label(heading, view);
    title->setObjectName(QStringLiteral("heading"));
    title->setFont(Font::systemFontOfSize(16, QFont::DemiBold));
    title->setTextColor(hex("#333333"));
    return view;
}

// The width is the card's, in points, or less where something shares the heading's line; a margin
// comes off both sides.
void placeHeading(const PointScale::Frames &at, View *card, double width)
{
    if (auto *title = card->findChild<Label *>(QStringLiteral("heading"), Qt::FindDirectChildrenOnly))
        at(title, QRectF(kMargin, 16, width - 2 * kMargin, 20));
}

// Selected stands for unfolded. Both titles are set once, so flipping the state is enough to swap
// the text.
Button *foldButton(QWidget *parent, const QString &unfold)
{
    auto *button = new Button(parent);
    button->setTitle(unfold);
    button->setTitle(QStringLiteral("收起"), Button::Selected);
    button->setTitleColor(hex("#6137E7"));
    button->setFont(Font::systemFontOfSize(14));
    return button;
}
} // namespace

TJWelfareVC::TJWelfareVC(QObject *parent)
    : ViewController(parent)
{
}

void TJWelfareVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto *scroll = new ScrollView(view());
    scroll->setBackgroundColor(Qt::transparent);
    scroll->setShowsScrollIndicator(true);
    m_scrollView = scroll;
    // On the pager's backdrop: the card cut at the page's foot fades out while more lies below.
    m_footFade = new EdgeFade(hex("#F9F9F9"), view());
    QWidget *content = scroll->contentView();

    m_fanliView = card(content, QStringLiteral("充值返利"));
    m_fanliL = new Label(m_fanliView);
    m_fanliL->setFont(Font::systemFontOfSize(14));
    m_fanliL->setTextColor(hex("#666666"));
    // 0 lifts the line limit, so heightForWidth can answer for the whole text.
    m_fanliL->setNumberOfLines(0);
    m_fanliL->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_fanliBtn = new Button(m_fanliView);
    m_fanliBtn->setTitle(QStringLiteral("申请返利"));
    m_fanliBtn->setTitleColor(hex("#4816CA"));
    m_fanliBtn->setFont(Font::systemFontOfSize(13));
    connect(m_fanliBtn, &QAbstractButton::clicked, this, &TJWelfareVC::doFanliBtnClick);

    m_vipView = card(content, QStringLiteral("VIP等级"));
    m_tableView = new TableView(m_vipView);
    // The page scrolls instead of the table, whose frame is made as tall as the rows to be shown.
    m_tableView->setScrollEnabled(false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_vipBtn = foldButton(m_vipView, QStringLiteral("展开全部"));
    connect(m_vipBtn, &QAbstractButton::clicked, this, &TJWelfareVC::doVipBtnClick);

    m_fuliView = card(content, QStringLiteral("福利说明"));
    m_fuliL = new TJShowLabel(m_fuliView);
    m_fuliL->setFont(Font::systemFontOfSize(14));
    m_fuliL->setTextColor(hex("#666666"));
    m_fuliL->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_fuliBtn = foldButton(m_fuliView, QStringLiteral("展开全部"));
    connect(m_fuliBtn, &QAbstractButton::clicked, this, &TJWelfareVC::showFuliOrClose);
    // Comes last: it styles and lays out the widgets made above and starts the request.
    _initUI();
}

void TJWelfareVC::_initUI()
{
    static_cast<View *>(view())->setBackgroundColor(Qt::transparent);
    m_fanliBtn->setBorder(1, hex("#4816CA"));
    m_vipView->setBorder(1, hex("#F08726"));
    // cellForRowAt casts what it dequeues to this type, so the factory must go on making
    // TJWelfareVipCell.
    m_tableView->registerCell(TJWelfareVipCell::kReuseIdentifier, [] { return new TJWelfareVipCell; });
    // Both fold buttons stay hidden until takeReply has counted the rows and lines.
    m_vipBtn->hide();
    m_fuliBtn->hide();
    viewWillLayoutSubviews();
    loadData();
}

void TJWelfareVC::viewWillLayoutSubviews()
{
    // Nothing can be placed before viewDidLoad has made the scroll view and its cards.
    if (!m_scrollView)
        return;
    // In points, at the window's point scale; the texts are measured in pixels.
    const PointScale::Frames at(view());
    // The scale goes on before any height is asked for, because a wrapped text's height depends on
    // its font size.
    PointScale::applyToPage(m_scrollView, at.scale());
    PointScale::setRowHeight(m_tableView, TJWelfareVipCell::kRowHeight);
    const double width = at.width();
    // A page of 375 points gives cards of 343 and an inner width of 311; one narrower than the
    // margins gives 0, not a negative width.
    const double cardWidth = std::max(0.0, width - 2 * kMargin);
    const double inner = std::max(0.0, cardWidth - 2 * kMargin);
    m_scrollView->setFrame(QRectF(QPointF(0, 0), view()->size()));

    // The 90 points taken off keep the heading clear of the button: in a card of 343 it ends at
    // 237 and the button starts at 247.
    placeHeading(at, m_fanliView, cardWidth - 90);
    at(m_fanliBtn, QRectF(cardWidth - kMargin - 80, 12, 80, kFoldButtonHeight));
    m_fanliBtn->setCornerRadius(at.px(kFoldButtonHeight / 2));
    // An empty rebate text takes no height, which leaves a card of 48 + 0 + 16 = 64 points.
    const double fanliHeight =
        m_fanliL->text().isEmpty() ? 0 : at.pt(m_fanliL->heightForWidth(int(at.px(inner))));
    at(m_fanliL, QRectF(kMargin, kContentTop, inner, fanliHeight));
    at(m_fanliView, QRectF(kMargin, kCardGap, cardWidth, kContentTop + fanliHeight + kMargin));

    // This card and the next take their top from the bottom of the one above, so the order of
    // placing matters.
    placeHeading(at, m_vipView, cardWidth);
    at(m_tableView, QRectF(kMargin, kContentTop, inner, m_tableViewH));
    const double tableBottom = kContentTop + m_tableViewH;
    at(m_vipBtn, QRectF((cardWidth - 80) / 2, tableBottom + kFoldButtonGap, 80, kFoldButtonHeight));
    // Under the fold button as much room as the welfare card leaves under its own; without the
    // button, the card's margin.
    at(m_vipView, QRectF(kMargin, at.pt(UIViewExtension::bottom(m_fanliView)) + kCardGap, cardWidth,
                         tableBottom + (m_tableViewBottom > 0 ? m_tableViewBottom : kBottomWithoutButton)));
    m_vipView->setCornerRadius(at.px(10));

    placeHeading(at, m_fuliView, cardWidth);
    // The text's wrap width is the view's less 64: a new width measures it again.
    if (m_fuliL->w() != at.px(width - 64) && !m_fuliL->text().isEmpty()) {
        // The width goes in first, then the same text again, so that maxHeight() below answers for
        // the new wrap.
        m_fuliL->setW(at.px(width - 64));
        m_fuliL->setText(m_fuliL->text());
        // isHidden() tells whether the button itself was hidden, as takeReply does for a short
        // text; isVisible() would also be false while the page is not on screen.
        if (!m_fuliBtn->isHidden())
            m_fuliH = m_fuliBtn->isSelected() ? m_fuliL->maxHeight() : foldedFuliHeight();
        else
            m_fuliH = m_fuliL->maxHeight();
    }
    // The text's height is measured in pixels.
    const double fuliH = at.pt(m_fuliH);
    // Its own frame: it keeps its lines unlimited.
    m_fuliL->setFrame(QRectF(at.px(kMargin), at.px(kContentTop), at.px(width - 64), m_fuliH));
    // Rounded up, so that a lost fraction of a pixel does not cut the last line.
    m_fuliL->resize(m_fuliL->width(), int(std::ceil(m_fuliH)));
    at(m_fuliBtn, QRectF((cardWidth - 80) / 2, kContentTop + fuliH + kFoldButtonGap, 80, kFoldButtonHeight));
    at(m_fuliView, QRectF(kMargin, at.pt(UIViewExtension::bottom(m_vipView)) + kCardGap, cardWidth,
                          kContentTop + fuliH + m_fuliBottom));

    // The content ends with the last card: no scroll runs on over blank.
    m_scrollView->setContentSize(QSizeF(view()->width(), UIViewExtension::bottom(m_fuliView)));
    m_footFade->follow(m_scrollView, qRound(at.px(36)));
    UIViewExtension::setShadowWithRadius(m_fanliView, at.px(10));
    UIViewExtension::setShadowWithRadius(m_fuliView, at.px(10));
}

// In pixels, like m_fuliH, which takes this value.
double TJWelfareVC::foldedFuliHeight() const
{
    return std::ceil(kFoldedFuliLines * m_fuliL->lineHeight());
}

// Success needs status 1 in "a", with the payload in "c". Any other status shows the message from
// "b", or the general server error when that is empty, and leaves the page's content as it was.
void TJWelfareVC::loadData()
{
    QVariantMap parameters;
    TJAPICommon::putPlayerGame(parameters);
    // The reply can arrive after the page is gone; both callbacks test this guarded pointer before
    // they touch the page.
    QPointer<TJWelfareVC> self(this);
    TamHrzNetTool::sharedTool().PostWithURLString(
        QString::fromLatin1(TJEndpoints::Sdkdetail_fuli), parameters,
        [self](const QJsonValue &reply) {
            if (!self)
                return;
            if (TJAPICommon::status(reply, QStringLiteral("a")) != 1) {
                const QString message = TJAPICommon::text(reply, QStringLiteral("b"));
                TamMessage::showMessage(message.isEmpty() ? TJAPICommon::kServerError : message, self->view());
                return;
            }
            self->takeReply(TJAPICommon::raw(reply, QStringLiteral("c")));
        },
        [self](const UrlResponse &) {
            if (self)
                TamMessage::showMessage(TJAPICommon::kServerError, self->view());
        });
}

void TJWelfareVC::takeReply(const QJsonValue &data)
{
    m_fanliL->setText(TJAPICommon::text(data, QStringLiteral("fanli")));

    // The list starts afresh with the header row, so a later reply replaces the table instead of
    // adding to it.
    m_dataSource = {QVariantMap{{QStringLiteral("item1"), QStringLiteral("等级")},
                                {QStringLiteral("item2"), QStringLiteral("充值")}}};
    for (const QJsonValue &row : Value::member(data, QStringLiteral("vipList")).toArray()) {
        // Entries that are not objects are dropped here, before the rows are counted for the
        // table's height.
        if (row.isObject())
            m_dataSource.append(row.toObject().toVariantMap());
    }

    const PointScale::Frames at(view());
    // Scale and width are set before the text, since rows() and maxHeight() are read right after
    // it.
    PointScale::applyToPage(m_fuliL, at.scale());
    m_fuliL->setW(at.px(at.width() - 64));
    m_fuliL->setText(NSStringURLEncode::trimmedWhitespaceAndNewlineString(
        TJAPICommon::text(data, QStringLiteral("box_content"))));
    // A text of three lines shows in full with 16 points under it; one of five starts folded to
    // three, with 44 points for the button.
    if (m_fuliL->rows() <= kFoldedFuliLines) {
        m_fuliH = m_fuliL->maxHeight();
        m_fuliBtn->hide();
        m_fuliBottom = kBottomWithoutButton;
    } else {
        m_fuliH = foldedFuliHeight();
        m_fuliBtn->setSelected(false);
        m_fuliBtn->show();
        m_fuliBottom = kFoldButtonRoom;
    }

    const int rows = int(m_dataSource.size());
    m_tableViewH = rows * TJWelfareVipCell::kRowHeight;
    // The header counts as a row: two levels make 3 rows and no button, five make 6 rows, 264
    // points high, and the table starts unfolded.
    if (rows < kFoldedVipRows) {
        m_tableViewBottom = 0;
        m_vipBtn->hide();
    } else {
        m_tableViewBottom = kFoldButtonRoom;
        m_vipBtn->show();
        m_vipBtn->setSelected(true);
    }
    // The table reads m_dataSource through the two data source methods, so it reloads once the
    // list is complete.
    m_tableView->reloadData();
    viewWillLayoutSubviews();
}

// Just the text's height changes; the room under it stays as takeReply set it.
void TJWelfareVC::showFuliOrClose()
{
    m_fuliBtn->setSelected(!m_fuliBtn->isSelected());
    m_fuliH = m_fuliBtn->isSelected() ? m_fuliL->maxHeight() : foldedFuliHeight();
    viewWillLayoutSubviews();
}

// Folding shortens the table's frame and leaves its rows alone: 6 rows take 264 points unfolded
// and 176 folded.
void TJWelfareVC::doVipBtnClick()
{
    m_vipBtn->setSelected(!m_vipBtn->isSelected());
    m_tableViewH = m_vipBtn->isSelected() ? m_dataSource.size() * TJWelfareVipCell::kRowHeight
                                          : kFoldedVipRows * TJWelfareVipCell::kRowHeight;
    viewWillLayoutSubviews();
}

void TJWelfareVC::doFanliBtnClick()
{
    // Outside a tab bar controller the tap does nothing.
    if (TabBarController *tabs = tabBarController())
        tabs->setSelectedIndex(TJSuTabBarVC::Service);
}

int TJWelfareVC::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataSource.size());
}

TableViewCell *TJWelfareVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJWelfareVipCell *>(tableView->dequeueReusableCell(TJWelfareVipCell::kReuseIdentifier));
    cell->setIsFirst(indexPath.row == 0);
    // value() gives an empty map for a row past the end, so such a cell is filled from no data.
    cell->setDic(m_dataSource.value(indexPath.row).toMap());
    return cell;
}
