/*
 * Runs the cumulative-charge pane: a tier menu, the chosen tier's detail and the texts above them.
 * A record comes in through binDataWithEvent, which picks the tier, starts the countdowns and
 * binds both child controllers; a tap comes back through pickTier, which binds only the detail
 * again and reports the row. The record, index and tier members describe the shown tier and are
 * updated before the children are bound. Events of the detail cell and of a finished countdown
 * leave through sendEvent.
 */
#include "NVPorTotalChargeCell.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPorPrivilegeMenuController.h"
#include "NVPorPrivilegeRightVc.h"
#include "NVPorTotalChargeRightCell.h"
#include "NVPorTierPlate.h"
#include "NVPropsStyle.h"
#include "NVTierCountdowns.h"
#include "NVTotalChargeText.h"
#include "TableView.h"
#include "UIViewExtension.h"
#include "View.h"
#include "ViewLayer.h"

#include <QPointer>

NVPorTotalChargeCell::NVPorTotalChargeCell()
    : NVPorContentGiftCell(QStringLiteral("NVPorTotalChargeCell"))
{
    // Inside a constructor a virtual call goes no further down than this class; the qualified name
    // makes that plain.
    NVPorTotalChargeCell::drawIt();
}

NVPorPrivilegeMenuController *NVPorTotalChargeCell::propsMenuVC()
{
    // Made at the first request, which comes from drawIt during construction. The cell becomes its
    // parent, so both go together.
    if (!m_propsMenuVC) {
        m_propsMenuVC = new NVPorPrivilegeMenuController;
        m_propsMenuVC->setParent(this);
        QPointer<NVPorTotalChargeCell> self(this);
        m_propsMenuVC->setSelectBlock([self](qint64 row) {
            if (self)
                self->pickTier(row);
        });
    }
    return m_propsMenuVC;
}

NVPorPrivilegeRightVc *NVPorTotalChargeCell::rightDataVC()
{
    if (!m_rightDataVC) {
        m_rightDataVC = new NVPorPrivilegeRightVc;
        m_rightDataVC->setParent(this);
        // Registered before any binding can ask for a row. Menu 6 lies outside types 3 to 5, so
        // cellClassForType names this class and no other is needed.
        m_rightDataVC->registerDetailCell(QStringLiteral("NVPorTotalChargeRightCell"),
                                          [] { return new NVPorTotalChargeRightCell; });
        QPointer<NVPorTotalChargeCell> self(this);
        m_rightDataVC->setEventHandlerBlock([self](qint64 kind, const QVariant &payload) {
            if (self)
                self->sendEvent(kind, payload);
        });
    }
    return m_rightDataVC;
}

void NVPorTotalChargeCell::drawIt()
{
    m_contentBg = new NVPorTierPlate(this);
    m_contentBg->setGeometry(frame(25, 95, 320, 378));
    // The menu column's left corners are rounded, and it stops a little above the frame's foot.
    m_menuHolder = new View(m_contentBg);
    m_menuHolder->setGeometry(frame(3, 3, 43, 372));
    UIViewExtension::setCornerRadius(m_menuHolder, NVPropsStyle::scale(false, 22),
                                     ViewLayer::TopLeft | ViewLayer::BottomLeft);
    propsMenuVC()->tableView()->setParent(m_menuHolder);
    propsMenuVC()->tableView()->setGeometry(frame(0, 0, 43, 372));
    rightDataVC()->tableView()->setParent(m_contentBg);
    // The menu column ends at 3 + 43 = 46 and the detail starts at 45, so they overlap by one unit
    // and leave no gap; 45 + 275 reaches the plate's full width of 320.
    rightDataVC()->tableView()->setGeometry(frame(45, 0, 275, 378));

    m_lines = new NVTotalChargeLines(this, false, QRectF(185, 34, 159, 16), QRectF(185, 52, 159, 16), 157, 11);
    ruleLabel()->setGeometry(frame(30, 15 + 30 + 12, 200, 40));

    m_countdowns = new NVTierCountdowns(this);
    m_countdowns->setTickBlock([this](const QString &key, qint64 remaining) {
        // Only the shown tier's time reaches the line.
        if (remaining <= 0 || (m_tcmodel && key == countdownKey(m_tcmodel->menu_id, m_listModel)))
            m_lines->showCount(remaining);
    });
    // The tier shown is the one the window's reload comes back to.
    m_countdowns->setFinishBlock([this](const QString &) { sendEvent(1, m_listModel.ID); });

    // Qt puts later children above earlier ones, so these two are raised over the plate and lines
    // made here.
    dayGiftImage()->raise();
    nosetLabel()->raise();
}

QString NVPorTotalChargeCell::countdownKey(const QString &menuId, const TCList &tier)
{
    // Menu "6" with title "A" and ID "12" gives "6-A12". Starting, ticking and lookup all build
    // the key here, as they must agree for a time to be found. The arguments are filled in
    // together, so a percent sign in a title is not taken for a place marker.
    return QStringLiteral("%1-%2%3").arg(menuId, tier.title, tier.ID);
}

void NVPorTotalChargeCell::showRecordTexts(const NVMenuReplyModel &record)
{
    titleLabel()->setText(record.title);
    TextAttributes attributes;
    attributes.font = font(QStringLiteral("FZLanTingKanHei-R-GBK"), 10);
    attributes.color = QColor(114, 68, 11);
    attributes.shadow = NVPropsStyle::shadow(false, QColor(244, 241, 233), QPointF(0, 1));
    bottomTipLabel()->setAttributedText(AttributedText(record.rule_1, attributes));
}

void NVPorTotalChargeCell::binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex)
{
    // Another menu's id, or a table without this record, leaves the pane as it was.
    if (menuId != QLatin1String("6"))
        return;
    const auto model = menuRecord<NVTotalChargeModel>(data, menuId);
    if (!model)
        return;
    m_tcmodel = model;
    const QList<TCList> &tiers = model->menu_info.list;
    // The window remembers the tier picked last; a reload with fewer tiers starts again at the first.
    const qint64 index = subViewIndex >= 0 && subViewIndex < tiers.size() ? subViewIndex : 0;
    m_currentindex = index;
    // For an empty list value() gives a default tier, where at() would be out of range.
    m_listModel = tiers.value(index);
    NVPorContentGiftCell::binDataWithEvent(menuId, data, subViewIndex);

    const bool empty = tiers.isEmpty();
    m_contentBg->setVisible(!empty);
    m_lines->setVisible(!empty);
    QList<std::pair<QString, qint64>> runs;
    for (const TCList &tier : tiers) {
        // A tier without time left gets no run: refresh times of 0 and 3600 make one run, for the
        // second tier.
        if (tier.refresh_time > 0)
            runs.append({countdownKey(model->menu_id, tier), tier.refresh_time});
    }
    // Has to come before switchingData, which asks the countdowns for the shown tier's remaining
    // time.
    m_countdowns->start(runs);
    if (empty) {
        ruleLabel()->setText(QString());
        // The menu and detail keep what they were last bound to; they lie inside the plate, which
        // is hidden by now.
        return;
    }
    switchingData(m_listModel);
    // The id "6" becomes the number 6, by which both children choose the charge record over the
    // props record.
    const qint64 type = model->menu_id.toLongLong();
    propsMenuVC()->setDataType(type);
    propsMenuVC()->setTotalChargeModel(model, index);
    rightDataVC()->setUserInfo(userInfo());
    // The menu's queued selection does not report back, so the detail is bound here directly and
    // not through pickTier.
    rightDataVC()->bindViewWithPropsModel(model, type, index);
}

// Handles a tap on a tier. The menu has already marked its row and the countdowns go on, so only
// the texts and the detail change; an index without a tier is ignored.
void NVPorTotalChargeCell::pickTier(qint64 index)
{
    if (!m_tcmodel || index < 0 || index >= m_tcmodel->menu_info.list.size())
        return;
    m_currentindex = index;
    m_listModel = m_tcmodel->menu_info.list.at(index);
    switchingData(m_listModel);
    rightDataVC()->bindViewWithPropsModel(m_tcmodel, m_tcmodel->menu_id.toLongLong(), index);
    // Comes last and through a copy: the owner may bind this pane again or close it in the call,
    // and no member is touched afterwards.
    const NVPaneSelectBlock block = selectBlock();
    if (block)
        block(index);
}

void NVPorTotalChargeCell::switchingData(const TCList &tier)
{
    ruleLabel()->setAttributedText(NVPropsStyle::contentText(false, tier.content));
    // The countdowns run on from the binding; the line shows where this tier's stands now.
    m_lines->showTier(tier, m_tcmodel ? m_countdowns->remaining(countdownKey(m_tcmodel->menu_id, tier)) : -1);
}
