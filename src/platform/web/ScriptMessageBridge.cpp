/*
 * Hands what a page posts to the controller along with the page it came from; once either is
 * destroyed, messages are dropped.
 */
#include "ScriptMessageBridge.h"

#include "UserContentController.h"

#include <QWebEnginePage>

ScriptMessageBridge::ScriptMessageBridge(UserContentController *controller, QWebEnginePage *page)
    : QObject(page)
    , m_controller(controller)
    , m_page(page)
{
}

void ScriptMessageBridge::postMessage(const QString &name, const QJsonValue &body)
{
    if (m_controller && m_page)
        m_controller->deliver(m_page, name, body);
}
