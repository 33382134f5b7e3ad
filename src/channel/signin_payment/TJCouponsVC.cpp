/*
 * Shows the coupon picker as a card over a dimmed background. viewDidLoad builds the card, lays it
 * out and asks for the coupons; the reply fills m_dataSource, reloads the table and lays the card
 * out again for the new row count. The table gets its rows from m_dataSource through the data
 * source methods. A chosen coupon goes from the cell's block to chosen, which passes it to
 * m_couponsBlock and closes the picker.
 */
#include "TJCouponsVC.h"

#include "Application.h"
#include "Button.h"
#include "Label.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "TJCouponsCell.h"
#include "TJPalette.h"
#include "TJPayAPI.h"
#include "TableView.h"
#include "ViewFromXib.h"

#include <QEvent>
#include <QJsonArray>

#include <algorithm>

namespace {
constexpr double kCardWidth = 420;
constexpr double kHeaderHeight = 44;
constexpr double kFooterHeight = 40;
// Room under the last row.
constexpr double kTableBottomInset = 50;
} // namespace

TJCouponsVC::TJCouponsVC(QObject *parent)
    : ViewController(parent)
{
    setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void TJCouponsVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    auto *root = static_cast<View *>(view());
    root->setBackgroundColor(QColor(0, 0, 0, 100));

    m_couponsView = new View(root);
    m_couponsView->setBackgroundColor(Qt::white);
    m_couponsView->setCornerRadius(8);
    m_couponsView->setClipsToBounds(true);

    auto *title = new Label(QStringLiteral("选择优惠券"), m_couponsView);
    // layout looks the title up by this name.
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    PointScale::setFont(title, 17, QFont::Medium);
    title->setTextColor(QColor(0x33, 0x33, 0x33));

    m_cancelBtn = new Button(m_couponsView);
    m_cancelBtn->setImage(QStringLiteral("TJSDK.bundle/tj_close"));
    m_cancelBtn->setAccessibleName(QStringLiteral("关闭"));
    connect(m_cancelBtn, &Button::clicked, this, &TJCouponsVC::doCancel);

    m_gameBoxBtn = new Button(m_couponsView);
    m_gameBoxBtn->setTitle(QStringLiteral("去游戏盒子领取更多优惠券 >"));
    m_gameBoxBtn->setTitleColor(TJPalette::purple);
    PointScale::setFont(m_gameBoxBtn, 13);
    connect(m_gameBoxBtn, &Button::clicked, this, &TJCouponsVC::goToGameBox);

    // The table sits in the card.
    m_tableView = new TableView(m_couponsView);
    // Unscaled here; layout replaces it with the scaled height.
    m_tableView->setRowHeight(TJCouponsCell::kRowHeight);
    // The wallet's grey under its white tickets, so a ticket's edge and notches show.
    m_tableView->setBackgroundColor(QColor(245, 245, 245));
    // ViewFromXib runs awakeFromNib on the new cell, which sets its button colours and corners.
    m_tableView->registerCell(TJCouponsCell::kReuseIdentifier, [] { return ViewFromXib<TJCouponsCell>(); });
    m_tableView->setContentInset(EdgeInsets{0, 0, kTableBottomInset, 0});
    m_tableView->setDataSource(this);

    root->installEventFilter(this);
    // With no coupons in yet, this layout uses the two-row minimum; the reply to loadData brings
    // the next one.
    layout();
    loadData();
}

bool TJCouponsVC::eventFilter(QObject *watched, QEvent *event)
{
    // The root's size can change after loading, and the card is centred in it by hand.
    if (watched == view() && event->type() == QEvent::Resize)
        layout();
    return ViewController::eventFilter(watched, event);
}

void TJCouponsVC::layout()
{
    // In points at the window's scale, as the cashier beneath.
    const double k = PointScale::of(view());
    PointScale::applyFonts(m_couponsView, k);
    const QRect bounds = view()->rect();
    const double width = qMin(kCardWidth * k, bounds.width() - 2 * m_left * k);
    // The card ends under its rows (two at least, so it does not jump as they arrive), up to its
    // cap; more rows scroll, and only then does the table's bottom inset show, under the last.
    const double rows = qMax(2, int(m_dataSource.size())) * TJCouponsCell::kRowHeight;
    // At scale 1 in a window 600 high, up to two rows give 284, three give 384, and four would
    // need 484 but stop at 420.
    const double height = std::min({bounds.height() * 0.8, 420.0 * k, (kHeaderHeight + rows + kFooterHeight) * k});
    m_couponsView->setFrame(QRectF((bounds.width() - width) / 2, (bounds.height() - height) / 2, width, height));
    if (auto *title = m_couponsView->findChild<Label *>(QStringLiteral("title")))
        title->setFrame(QRectF(0, 0, width, kHeaderHeight * k));
    m_cancelBtn->setFrame(QRectF(width - 40 * k, 7 * k, 30 * k, 30 * k));
    if (m_tableView->rowHeight() != TJCouponsCell::kRowHeight * k)
        m_tableView->setRowHeight(TJCouponsCell::kRowHeight * k);
    // Takes what the header and footer leave: at scale 1, 200 of a 284 high card, exactly two
    // rows.
    m_tableView->setFrame(QRectF(0, kHeaderHeight * k, width, height - (kHeaderHeight + kFooterHeight) * k));
    m_gameBoxBtn->setFrame(QRectF(0, height - kFooterHeight * k, width, kFooterHeight * k));
}

void TJCouponsVC::loadData()
{
    // The reply may come after the picker is gone; the guarded pointer is then null and the reply
    // is dropped.
    QPointer<TJCouponsVC> self(this);
    TJPayAPI::getCouponsWithMoney(m_money, [self](const QJsonArray &coupons) {
        if (!self)
            return;
        for (const QJsonValue &entry : coupons)
            self->m_dataSource.append(TJCouponsModel::initWithDictionary(entry));
        self->m_tableView->reloadData();
        // Comes after the rows are in, since the card's height depends on their number.
        self->layout();
    });
}

void TJCouponsVC::doCancel()
{
    dismissViewControllerAnimated(true);
}

void TJCouponsVC::goToGameBox()
{
    Application::sharedApplication().openServerURL(RawURL(ShareVale::sharedInstance()->iosWapBoxUrl()));
    dismissViewControllerAnimated(true);
}

int TJCouponsVC::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataSource.size());
}

TableViewCell *TJCouponsVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJCouponsCell *>(tableView->dequeueReusableCell(TJCouponsCell::kReuseIdentifier));
    // value gives an empty coupon for a row out of range, where at would assert.
    cell->setModel(m_dataSource.value(indexPath.row));
    QPointer<TJCouponsVC> self(this);
    cell->setCouponsBlock([self](const TJCouponsModel &model) {
        if (self)
            self->chosen(model);
    });
    return cell;
}

void TJCouponsVC::chosen(const TJCouponsModel &model)
{
    // Without a block a choice does nothing and the picker stays open.
    if (!m_couponsBlock)
        return;
    // A copy, so the function survives if the block is replaced during the call; the block hears
    // of the choice before the picker starts to close.
    const auto block = m_couponsBlock;
    block(model);
    dismissViewControllerAnimated(true);
}
