#pragma once

#include "TJEmoji.h"

#include <QList>
#include <QStringList>

// The keyboard's emoji, one set for the process: kept as escaped text and turned into
// characters once.
class TJStickerDataManager
{
public:
    static TJStickerDataManager &sharedInstance();

    // The escaped texts, in page order.
    const QStringList &dataSource() const { return m_dataSource; }
    const QList<TJEmoji> &allEmojis() const { return m_allEmojis; }

private:
    TJStickerDataManager();
    void initEmojis();

    QStringList m_dataSource;
    QList<TJEmoji> m_allEmojis;
};
