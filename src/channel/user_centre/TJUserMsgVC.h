#pragma once

#include "TJSuTitledPage.h"

#include <functional>

// The message centre, reached from the mine page; a titled page for now.
class TJUserMsgVC : public TJSuTitledPage
{
    Q_OBJECT
public:
    explicit TJUserMsgVC(QObject *parent = nullptr)
        : TJSuTitledPage(QStringLiteral("消息中心"), parent)
    {
    }

    // Run each time the player reads an unread message.
    void setRefreshBlock(std::function<void()> block) { m_refreshBlock = std::move(block); }
    const std::function<void()> &refreshBlock() const { return m_refreshBlock; }

private:
    std::function<void()> m_refreshBlock;
};
