#include "NVPrivilegeCountdowns.h"

#include "Label.h"
#include "NVJHCountdown.h"
#include "NVPrivilegeTier.h"
#include "NVPropsPaneCell.h"
#include "NVTierCountdowns.h"

#include <QVariantMap>
#include <algorithm>

NVPrivilegeCountdowns::NVPrivilegeCountdowns(NVPropsPaneCell *pane, Label *countLabel)
    : QObject(pane)
    , m_pane(pane)
    , m_runs(new NVTierCountdowns(this))
    , m_countLabel(countLabel)
{
    m_runs->setTickBlock([this](const QString &key, qint64 remaining) { tick(key, remaining); });
    m_runs->setFinishBlock([this](const QString &key) { finish(key); });
}

QString NVPrivilegeCountdowns::start(const QString &menuId, const std::shared_ptr<NVJHPropsModel> &record)
{
    // The refresh times are counted from the load that brought them: a tier switch binds the
    // same record again and must not put the clocks back.
    if (record && record == m_started)
        return m_lastKey;
    m_started = record;
    // A tier that was bought, claimed or dropped since the last binding has nothing to count
    // down to: its old count-down would show beside its new buttons and reload for nothing.
    QList<std::pair<QString, qint64>> runs;
    if (record) {
        for (const List &tier : record->menu_info.list) {
            if (NVPrivilegeTier::waitsForCountdown(tier))
                runs.append({NVPrivilegeTier::countdownKey(menuId, tier), tier.refresh_time});
        }
    }
    m_runs->start(runs);
    m_lastKey = runs.isEmpty() ? QString() : runs.last().first;
    return m_lastKey;
}

qint64 NVPrivilegeCountdowns::remaining(const QString &menuId, const List &tier) const
{
    return std::max<qint64>(m_runs->remaining(NVPrivilegeTier::countdownKey(menuId, tier)), 0);
}

void NVPrivilegeCountdowns::setShownTier(const QString &menuId, const List &tier)
{
    m_shownKey = NVPrivilegeTier::countdownKey(menuId, tier);
    m_shownBoughtAndOpen = tier.is_buy == 1 && tier.is_open == 1;
}

void NVPrivilegeCountdowns::clearShown()
{
    m_shownKey.clear();
    m_shownBoughtAndOpen = false;
}

void NVPrivilegeCountdowns::stopShown()
{
    NVJHCountdown::shareInstance()->cancelTimer(m_shownKey, m_runs);
    if (m_countLabel)
        m_countLabel->hide();
}

void NVPrivilegeCountdowns::tick(const QString &key, qint64 remaining)
{
    if (!m_countLabel)
        return;
    if (m_shownBoughtAndOpen) {
        m_countLabel->hide();
        return;
    }
    // Count-downs of the other tiers run without being shown.
    if (remaining > 0 && !m_shownKey.isEmpty() && key == m_shownKey) {
        m_countLabel->setText(NVPrivilegeTier::countdownText(remaining));
        m_countLabel->show();
    }
}

void NVPrivilegeCountdowns::finish(const QString &key)
{
    // The key leads with its menu id.
    const NVPaneEventBlock block = m_pane->eventHandlerBlock();
    if (block)
        block(1, QVariantMap{{QStringLiteral("menu_id"), key.section(QLatin1Char('-'), 0, 0)}});
}
