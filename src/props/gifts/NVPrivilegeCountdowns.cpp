#include "NVPrivilegeCountdowns.h"

#include "Label.h"
#include "NVJHCountdown.h"
#include "NVPrivilegeTier.h"
#include "NVPropsPaneCell.h"

#include <QSet>
#include <QVariantMap>

NVPrivilegeCountdowns::NVPrivilegeCountdowns(NVPropsPaneCell *pane, Label *countLabel)
    : QObject(pane)
    , m_pane(pane)
    , m_countLabel(countLabel)
{
}

QString NVPrivilegeCountdowns::start(const QString &menuId, const QList<List> &tiers)
{
    NVJHCountdown *countdown = NVJHCountdown::shareInstance();
    QSet<QString> waiting;
    QString last;
    for (const List &tier : tiers) {
        if (!NVPrivilegeTier::waitsForCountdown(tier))
            continue;
        const QString key = NVPrivilegeTier::countdownKey(menuId, tier);
        waiting.insert(key);
        last = key;
        QPointer<NVPrivilegeCountdowns> self(this);
        countdown->time(
            double(tier.refresh_time),
            [self, key](double remaining) {
                if (self)
                    self->tick(key, remaining);
            },
            [self, menuId](const QString &) {
                if (self)
                    self->finish(menuId);
            },
            key, m_pane);
    }
    // A tier that was bought, claimed or dropped since the last binding has nothing to count
    // down to; its old count-down would show beside its new buttons and reload for nothing.
    const QString prefix = menuId + QLatin1Char('-');
    for (const QString &key : countdown->timerDictionary().keys()) {
        if (key.startsWith(prefix) && !waiting.contains(key))
            countdown->cancelTimer(key);
    }
    return last;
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
    NVJHCountdown::shareInstance()->cancelTimer(m_shownKey);
    if (m_countLabel)
        m_countLabel->hide();
}

void NVPrivilegeCountdowns::tick(const QString &key, double remaining)
{
    if (!m_countLabel)
        return;
    if (m_shownBoughtAndOpen) {
        m_countLabel->hide();
        return;
    }
    // Count-downs of the other tiers run without being shown.
    if (remaining > 0 && !m_shownKey.isEmpty() && key == m_shownKey) {
        m_countLabel->setText(NVPrivilegeTier::countdownText(qint64(remaining)));
        m_countLabel->show();
    }
}

void NVPrivilegeCountdowns::finish(const QString &menuId)
{
    const NVPaneEventBlock block = m_pane->eventHandlerBlock();
    if (block)
        block(1, QVariantMap{{QStringLiteral("menu_id"), menuId}});
}
