/*
 * Runs the gift pack page: a white card with filter buttons above a table. _initUI builds the
 * views, lays them out and sends the first request; a filter change or a received pack sends
 * another through loadData. A list in reply replaces m_dataSource, sets m_tableViewH from it, lays
 * out the card again and reloads the table, whose rows are read from m_dataSource. m_generation
 * numbers the requests, so a reply to an older one is dropped.
 */
#include "TJGiftVC.h"

#include "Button.h"
#include "Font.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJGiftCell.h"
#include "TableView.h"
#include "TamHrzNetTool.h"
#include "TamMessage.h"
#include "UIViewExtension.h"
#include "View.h"

#include <QJsonArray>
#include <QJsonObject>

using TJAPICommon::put;

namespace {
const QColor kAccent(0x61, 0x37, 0xE7);
// The order matters: a filter's place here becomes the number sent to the server.
const QStringList kFilters{QStringLiteral("全部"), QStringLiteral("未领取"), QStringLiteral("已领取")};
constexpr int kFirstTag = 10;
constexpr double kMargin = 12;
constexpr double kBtnsHeight = 52;
// Room under the last row, so the card ends on its rounded corners, not on a rule.
constexpr double kFootHeight = 10;
const char *const kTagProperty = "tag";
} // namespace

TJGiftVC::TJGiftVC(QObject *parent)
    : ViewController(parent)
{
}

int TJGiftVC::tagOf(const Button *button)
{
    // No button gives 0, which is no filter's tag, as those start at 10.
    return button ? button->property(kTagProperty).toInt() : 0;
}

void TJGiftVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    _initUI();
}

void TJGiftVC::_initUI()
{
    auto *root = static_cast<View *>(view());
    root->setBackgroundColor(Qt::transparent);
    auto *card = new View(root);
    card->setBackgroundColor(Qt::white);
    m_giftView = card;
    auto *btns = new View(card);
    btns->setBackgroundColor(Qt::transparent);
    m_btnsView = btns;
    for (int i = 0; i < kFilters.size(); ++i) {
        auto *filter = new Button(btns);
        filter->setProperty(kTagProperty, kFirstTag + i);
        filter->setTitle(kFilters.at(i));
        filter->setFont(Font::systemFontOfSize(14));
        filter->setTitleColor(QColor(0x33, 0x33, 0x33));
        filter->setTitleColor(Qt::white, Button::Selected);
        connect(filter, &Button::clicked, this, [this, filter] { doBtnClick(filter); });
        m_filterButtons.append(filter);
    }
    // The first filter is selected before loadData below, which reads m_nowBtn to know what to ask
    // for.
    m_oneBtn = m_filterButtons.first();
    m_oneBtn->setSelected(true);
    m_oneBtn->setBackgroundColor(kAccent);
    m_nowBtn = m_oneBtn;

    auto *table = new TableView(card);
    table->setDataSource(this);
    table->setDelegate(this);
    table->setAllowsSelection(false);
    table->registerCell(TJGiftCell::kReuseIdentifier, [] { return new TJGiftCell; });
    table->setShowsScrollIndicator(true);
    m_tableView = table;
    viewWillLayoutSubviews();
    loadData();
}

// The card holds the filters and every row; past the page's height the table scrolls.
void TJGiftVC::viewWillLayoutSubviews()
{
    // A layout pass may come before _initUI has made the card.
    if (!m_giftView)
        return;
    // In points, at the window's point scale.
    const PointScale::Frames at(view());
    PointScale::applyToPage(m_btnsView, at.scale());
    PointScale::setRowHeight(m_tableView, TJGiftCell::kRowHeight);
    const double width = at.width() - 2 * kMargin;
    // On a page 600 points high, three rows need 52 + 360 + 10 = 422, so the card is 422 high and
    // the table 360. Five rows would need 662: the card stops at 576, the table gets 514 and
    // scrolls.
    const double height = std::min(kBtnsHeight + m_tableViewH + kFootHeight, at.height() - 2 * kMargin);
    at(m_giftView, QRectF(kMargin, kMargin, width, std::max(kBtnsHeight, height)));
    at(m_btnsView, QRectF(0, 0, width, kBtnsHeight));
    // A page 375 wide has a card of 351 and slots of 107: the buttons are 99 wide and start at 15,
    // 122 and 229.
    const double buttonWidth = (width - 30) / kFilters.size();
    for (int i = 0; i < m_filterButtons.size(); ++i) {
        at(m_filterButtons.at(i), QRectF(15 + i * buttonWidth, 12, buttonWidth - 8, 28));
        m_filterButtons.at(i)->setCornerRadius(at.px(14));
    }
    at(m_tableView, QRectF(0, kBtnsHeight, width, std::max(0.0, height - kBtnsHeight - kFootHeight)));
    UIViewExtension::setShadowWithRadius(m_giftView, at.px(10));
}

void TJGiftVC::doBtnClick(Button *button)
{
    // A tap on the filter already selected sends no request.
    if (!button || button == m_nowBtn)
        return;
    button->setBackgroundColor(kAccent);
    button->setSelected(true);
    m_nowBtn->setBackgroundColor(Qt::transparent);
    m_nowBtn->setSelected(false);
    // Changed only after the old button has lost its look through m_nowBtn, and before loadData,
    // which reads the new tag.
    m_nowBtn = button;
    loadData();
}

// Only the reply of the latest request is taken: a late list of an earlier filter, or from
// before a pack was received, would show stale rows.
void TJGiftVC::loadData()
{
    const quint64 generation = ++m_generation;
    ShareVale &store = *ShareVale::sharedInstance();
    QVariantMap parameters;
    put(parameters, QStringLiteral("appid"), store.appID());
    put(parameters, QStringLiteral("gid"), store.gameID());
    put(parameters, QStringLiteral("username"), store.userName());
    // Tags 10, 11 and 12 send 0, 1 and 2.
    parameters.insert(QStringLiteral("lx"), tagOf(m_nowBtn) - kFirstTag);
    // The reply may come after the page is gone, so both handlers check this pointer first.
    QPointer<TJGiftVC> self(this);
    TamHrzNetTool::sharedTool().PostWithURLString(
        QString::fromLatin1(TJEndpoints::Sdkdetail_card), parameters,
        [self, generation](const QJsonValue &reply) {
            if (!self || generation != self->m_generation)
                return;
            if (!reply.isArray()) {
                // Not a list: the server's text when it gave one; the rows stay.
                const QString message = TJAPICommon::text(reply, QStringLiteral("b"));
                TamMessage::showMessage(message.isEmpty() ? TJAPICommon::kServerError : message, self->view());
                return;
            }
            self->m_dataSource.clear();
            for (const QJsonValue &row : reply.toArray()) {
                // Entries that are not objects are left out, so the row count and the card's
                // height cover only rows that can be shown.
                if (row.isObject())
                    self->m_dataSource.append(row.toObject().toVariantMap());
            }
            // Worked out before the layout, which sizes the card and the table by it; the reload
            // comes last, when the table has its new height.
            self->m_tableViewH = self->m_dataSource.size() * TJGiftCell::kRowHeight;
            self->viewWillLayoutSubviews();
            self->m_tableView->reloadData();
        },
        [self, generation](const UrlResponse &) {
            // The failure of an outdated request stays silent, since a newer one is to answer; the
            // rows on show are kept.
            if (self && generation == self->m_generation)
                TamMessage::showMessage(TJAPICommon::kServerError, self->view());
        });
}

int TJGiftVC::numberOfRowsInSection(TableView *, int)
{
    return int(m_dataSource.size());
}

TableViewCell *TJGiftVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJGiftCell *>(tableView->dequeueReusableCell(TJGiftCell::kReuseIdentifier));
    cell->setDic(m_dataSource.value(indexPath.row).toMap());
    // With three rows, rows 0 and 1 get the rule and row 2 does not.
    cell->setShowsRule(indexPath.row + 1 < m_dataSource.size());
    QPointer<TJGiftVC> self(this);
    // The cell copies this block into its pending request, which can outlive the page, so the page
    // is held weakly.
    cell->setDoRefrsh([self] {
        if (self)
            self->loadData();
    });
    return cell;
}
