/*
 * Lays out the pane once and refills it on each bind of menu "6". A bind takes the record, matches
 * the strip's buttons to its tiers, starts the countdowns and ends in tapTCPropsView, the same
 * path a tap on a button takes. That method copies the tier into m_selectList, which the countdown
 * ticks and claimRow read afterwards, so ticks and claims follow the tier on show. Claims and
 * ended countdowns leave the pane as events of kind 1.
 */
#include "NVTotalChargeCell.h"

#include "ImageView.h"
#include "Label.h"
#include "NVPropsStyle.h"
#include "NVTCChildCell.h"
#include "NVTCMenuBtn.h"
#include "NVTCRowList.h"
#include "NVTierCountdowns.h"
#include "NVTotalChargeClaim.h"
#include "NVTotalChargeText.h"
#include "ScrollView.h"
#include "TableView.h"

#include <QPointer>

namespace {
constexpr int kButtons = 6;
} // namespace

NVTotalChargeCell::NVTotalChargeCell()
    : NVRightViewCell(QStringLiteral("NVTotalChargeCell"))
{
    // Virtual calls in a constructor never reach a further subclass; the qualified name makes
    // plain that this class's layout runs.
    NVTotalChargeCell::drawIt();
}

void NVTotalChargeCell::drawIt()
{
    ruleLabel()->setGeometry(frame(28, 93, 545 - 28 - 65, 25));

    m_scrollView = new ScrollView(this);
    m_scrollView->setGeometry(frame(40, 120, 479, 23));
    m_scrollView->setContentSize(m_scrollView->size());
    // A first stock of buttons, all hidden; a bind shows those it has tiers for and adds more when
    // six are too few.
    for (int i = 0; i < kButtons; ++i)
        addMenuButton();
    // Gives the first bind a selected button to find, so it opens on tier 0.
    m_menuArray.first()->setSelected(true);

    m_lines = new NVTotalChargeLines(this, true, QRectF(321, 76, 159, 20), QRectF(321, 98, 159, 20), 149, 12);

    m_tableView = new TableView(this);
    m_tableView->setGeometry(frame(20, 143, 460, InsideBottom - 143));
    keepRowsOffTheFoot(m_tableView, NVTCChildCell::HeadHeight);
    // The row list's callback holds a guarded pointer, so a claim tap that arrives after the pane
    // is gone does nothing.
    QPointer<NVTotalChargeCell> self(this);
    m_rows = new NVTCRowList(m_tableView, true, [self](const QString &fullId) {
        if (self)
            self->claimRow(fullId);
    });

    m_countdowns = new NVTierCountdowns(this);
    m_countdowns->setTickBlock([this](const QString &key, qint64 remaining) {
        // Only the selected tier's time reaches the line.
        if (remaining <= 0 || (m_tcmodel && key == countdownKey(m_tcmodel->menu_id, m_selectList)))
            m_lines->showCount(remaining);
    });
    // A finished run hands back only its key, so the tier is found by building each button's key
    // again. The first match sends one event and ends the search; a key that matches no button
    // sends none.
    m_countdowns->setFinishBlock([this](const QString &key) {
        const QString menuId = m_tcmodel ? m_tcmodel->menu_id : QString();
        for (NVTCMenuBtn *button : std::as_const(m_menuArray)) {
            if (countdownKey(menuId, button->model()) == key) {
                sendEvent(1, button->model().ID);
                return;
            }
        }
    });
    m_claim = new NVTotalChargeClaim(this);

    // Views made later stack above earlier siblings, so these two are lifted over the strip and
    // the table just made.
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

NVTCMenuBtn *NVTotalChargeCell::addMenuButton()
{
    auto *button = new NVTCMenuBtn(m_scrollView->contentView());
    // The buttons already in the array give the place of the new one: with two there, the third
    // starts at 78 * 2 = 156. Appending before this line would leave a gap at the left.
    button->setGeometry(frame(78.0 * m_menuArray.size(), 0, 78, 23));
    button->hide();
    connect(button, &Button::clicked, this, [this, button] { tapTCPropsView(button); });
    m_menuArray << button;
    return button;
}

QString NVTotalChargeCell::countdownKey(const QString &menuId, const TCList &tier)
{
    // Menu "6" with a tier of ID "3" and title "A" gives "6-3A". The three values go in with one
    // arg call, so a title that holds "%1" is not filled in again.
    return QStringLiteral("%1-%2%3").arg(menuId, tier.ID, tier.title);
}

void NVTotalChargeCell::showRecordTexts(const NVMenuReplyModel &record)
{
    topTipLabel()->setText(record.rule_1);
    titleLabel()->setText(record.title);
}

void NVTotalChargeCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    if (menuId != QLatin1String("6"))
        return;
    // Comes before the record is looked up, so a bind for this menu lets the next claim go even
    // when it brings no record.
    m_claim->bound();
    const auto model = menuRecord<NVTotalChargeModel>(data, menuId);
    if (!model)
        return;
    m_tcmodel = model;
    NVRightViewCell::binDataWithEvent(menuId, data, subViewIndex);
    // Measured without limits, the title takes its natural size, while its top left corner stays
    // at 30, 62.
    const QSize title = titleLabel()->sizeThatFits(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    titleLabel()->setGeometry(QRect(frame(30, 62, 0, 0).topLeft(), title));

    const QList<TCList> tiers = model->menu_info.list;
    const bool empty = tiers.isEmpty();
    m_scrollView->setVisible(!empty);
    m_tableView->setVisible(!empty);
    // Must precede tapTCPropsView below: this shows both strips, and showTier then hides the count
    // strip for a tier without time left.
    m_lines->setVisible(!empty);
    if (empty) {
        ruleLabel()->setText(QString());
        m_rows->setRows({});
        m_countdowns->start({});
        return;
    }

    // Six tiers need 468 of the strip's 479 and fit; a seventh makes 546, and the strip scrolls.
    m_scrollView->setContentSize(QSizeF(NVPropsStyle::scale(true, 78.0 * tiers.size()), NVPropsStyle::scale(true, 28)));
    // Every tier gets a button, so none is out of reach, and a shorter list hides the rest.
    while (m_menuArray.size() < tiers.size())
        addMenuButton();
    // The buttons themselves remember the selection between binds; no index is stored. With none
    // selected it stays 0.
    int selected = 0;
    for (int i = 0; i < m_menuArray.size(); ++i) {
        if (m_menuArray.at(i)->isSelected())
            selected = i;
    }
    // The tier shown last may have gone: the first one takes its place.
    if (selected >= tiers.size())
        selected = 0;
    // Tiers without time left get no run, in step with showTier, which gives them no count line.
    QList<std::pair<QString, qint64>> runs;
    for (int i = 0; i < m_menuArray.size(); ++i) {
        NVTCMenuBtn *button = m_menuArray.at(i);
        button->setVisible(i < tiers.size());
        if (i >= tiers.size())
            continue;
        button->setModel(tiers.at(i));
        if (tiers.at(i).refresh_time > 0)
            runs.append({countdownKey(model->menu_id, tiers.at(i)), tiers.at(i).refresh_time});
    }
    // The runs start before the tier is shown, because tapTCPropsView asks m_countdowns for the
    // time remaining under the tier's key.
    m_countdowns->start(runs);
    tapTCPropsView(m_menuArray.at(selected));
}

void NVTotalChargeCell::tapTCPropsView(NVTCMenuBtn *button)
{
    // Exactly the given button ends up selected, which the next bind relies on to find the tier
    // again.
    for (NVTCMenuBtn *each : std::as_const(m_menuArray))
        each->setSelected(each == button);
    const TCList &tier = button->model();
    ruleLabel()->setText(tier.content);
    m_selectList = tier;
    m_rows->setRows(NVTotalChargeText::rowsOf(tier));
    // Without a record there is no menu id to build a key from, so -1 is passed and the time stays
    // blank.
    m_lines->showTier(tier, m_tcmodel ? m_countdowns->remaining(countdownKey(m_tcmodel->menu_id, tier)) : -1);
}

const QList<TCSBList> &NVTotalChargeCell::listArray() const
{
    return m_rows->rows();
}

void NVTotalChargeCell::claimRow(const QString &fullId)
{
    if (!m_tcmodel)
        return;
    QPointer<NVTotalChargeCell> self(this);
    // The ID of the tier on show travels as the claim's remark. Once accepted, the menu id goes
    // out with kind 1.
    m_claim->claim(viewModel(), m_tcmodel->menu_id, fullId, m_selectList.ID, userInfo(),
                   [self](const QString &menuId) {
                       if (self)
                           self->sendEvent(1, menuId);
                   });
}
