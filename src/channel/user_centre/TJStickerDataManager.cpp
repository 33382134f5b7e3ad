/*
 * Builds the fixed set of 37 emoji once and hands out read-only references to it. The constructor
 * fills the escaped list first, then initEmojis converts it entry by entry, so both lists keep the
 * same order and index.
 */
#include "TJStickerDataManager.h"

#include "NSStringEmoji.h"

TJStickerDataManager &TJStickerDataManager::sharedInstance()
{
    // Constructed on the first call; C++ guarantees a single initialisation even if several
    // threads arrive together.
    static TJStickerDataManager instance;
    return instance;
}

TJStickerDataManager::TJStickerDataManager()
    : m_dataSource{
        QStringLiteral("\\uD83D\\uDE20"), QStringLiteral("\\uD83D\\uDE29"), QStringLiteral("\\uD83D\\uDE32"), QStringLiteral("\\uD83D\\uDE1E"),
        QStringLiteral("\\uD83D\\uDE35"), QStringLiteral("\\uD83D\\uDE30"), QStringLiteral("\\uD83D\\uDE0B"), QStringLiteral("\\uD83D\\uDE1D"),
        QStringLiteral("\\uD83D\\uDE1C"), QStringLiteral("\\uD83D\\uDE24"), QStringLiteral("\\uD83D\\uDE0D"), QStringLiteral("\\uD83D\\uDE12"),
        QStringLiteral("\\uD83D\\uDE18"), QStringLiteral("\\uD83D\\uDE1A"), QStringLiteral("\\uD83D\\uDE37"), QStringLiteral("\\uD83D\\uDE33"),
        QStringLiteral("\\uD83D\\uDE03"), QStringLiteral("\\uD83D\\uDE05"), QStringLiteral("\\uD83D\\uDE22"), QStringLiteral("\\uD83D\\uDE04"),
        QStringLiteral("\\uD83D\\uDE0A"), QStringLiteral("\\uD83D\\uDE01"), QStringLiteral("\\uD83D\\uDE06"), QStringLiteral("\\uD83D\\uDE2D"),
        QStringLiteral("\\uD83D\\uDE28"), QStringLiteral("\\uD83D\\uDE23"), QStringLiteral("\\uD83D\\uDE21"), QStringLiteral("\\uD83D\\uDE0C"),
        QStringLiteral("\\uD83D\\uDE16"), QStringLiteral("\\uD83D\\uDE25"), QStringLiteral("\\uD83D\\uDE13"), QStringLiteral("\\uD83D\\uDE0F"),
        QStringLiteral("\\uD83D\\uDE2A"), QStringLiteral("\\uD83D\\uDE31"), QStringLiteral("\\uD83D\\uDE14"), QStringLiteral("\\uD83D\\uDE2B"),
        QStringLiteral("\\uD83D\\uDE09"),
    }
{
    initEmojis();
}

void TJStickerDataManager::initEmojis()
{
    // Appends without clearing, so a second call would double the set.
    for (const QString &escaped : m_dataSource)
        m_allEmojis.append({NSStringEmoji::emojiImage(escaped), escaped});
}
