#include "WordBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <QStringList>

#include <algorithm>
#include <memory>

namespace {

constexpr QChar WordJoiner(0x2060);

bool isHan(char32_t c)
{
    return QChar::script(c) == QChar::Script_Han;
}

bool isMiddleDot(QChar c)
{
    return c == QChar(0x00B7) || c == QChar(0x30FB) || c == QChar(0xFF65);
}

bool hasHan(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        if (isHan(c))
            return true;
    }
    return false;
}

// One iterator for the interface thread, made on first use (making one loads the dictionary).
icu::BreakIterator *words()
{
    static std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(icu::BreakIterator::createWordInstance(icu::Locale::getChinese(), status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    return iterator.get();
}

// Words of the game's texts that the dictionary leaves in single characters.
const QStringList &supplement()
{
    static const QStringList words{QStringLiteral("点击"), QStringLiteral("一键"), QStringLiteral("充值"),
                                   QStringLiteral("在线"), QStringLiteral("时长"), QStringLiteral("解锁"),
                                   QStringLiteral("档位"), QStringLiteral("商城"), QStringLiteral("元宝"),
                                   QStringLiteral("坐骑"), QStringLiteral("进阶"), QStringLiteral("累充"),
                                   QStringLiteral("签到"), QStringLiteral("绑定")};
    return words;
}

// The longest item of an enumeration that is taken for a name and kept on one line.
constexpr int kNameLength = 5;

// An enumeration comma between names, or the middle dot between a name's parts.
bool isNameSeparator(QChar c)
{
    return c == QChar(0x3001) || isMiddleDot(c);
}

// The items of an enumeration ("神兵碎片、坐骑进阶丹、...") and the parts of a dotted name
// ("坐骑进阶丹·传说") are mostly prop names, which the dictionary does not know: a short run
// of Chinese characters on either side of such a mark keeps together, so the line ends at it.
void keepNamesWhole(const QString &text, QList<int> &inside)
{
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        while (end < text.size() && isHan(text.at(end).unicode()))
            ++end;
        if (end == start) {
            ++start;
            continue;
        }
        const bool listed = (start > 0 && isNameSeparator(text.at(start - 1))) ||
                            (end < text.size() && isNameSeparator(text.at(end)));
        if (listed && end - start <= kNameLength) {
            for (qsizetype p = start + 1; p < end; ++p)
                inside.append(int(p));
        }
        start = end;
    }
}

} // namespace

QList<int> WordBreaks::insideWords(const QString &text)
{
    QList<int> inside;
    icu::BreakIterator *iterator = words();
    if (!iterator || !hasHan(text))
        return inside;
    // QString and ICU both count UTF-16 units, so positions carry over as they are.
    const icu::UnicodeString unicode(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    iterator->setText(unicode);
    int32_t start = iterator->first();
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; start = end, end = iterator->next()) {
        // Only words of Chinese characters: a run of Latin letters or digits already keeps
        // together under the line-break rules.
        if (end - start < 2 || !isHan(text.at(start).unicode()))
            continue;
        for (int32_t p = start + 1; p < end; ++p) {
            if (!text.at(p).isLowSurrogate())
                inside.append(int(p));
        }
    }
    for (const QString &word : supplement()) {
        for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
            for (qsizetype p = at + 1; p < at + word.size(); ++p)
                inside.append(int(p));
        }
    }
    keepNamesWhole(text, inside);
    // The dot between a name's parts ("坐骑进阶丹·传说") ends a line, never starts one.
    for (qsizetype p = 1; p < text.size(); ++p) {
        if (isMiddleDot(text.at(p)))
            inside.append(int(p));
    }
    std::sort(inside.begin(), inside.end());
    inside.erase(std::unique(inside.begin(), inside.end()), inside.end());
    return inside;
}

bool WordBreaks::neverStartsLine(QChar c)
{
    return isMiddleDot(c);
}

QString WordBreaks::joined(const QString &text)
{
    const QList<int> inside = insideWords(text);
    if (inside.isEmpty())
        return text;
    QString out;
    out.reserve(text.size() + inside.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (next < inside.size() && inside.at(next) == i) {
            out.append(WordJoiner);
            ++next;
        }
        out.append(text.at(i));
    }
    return out;
}

QString WordBreaks::unjoined(const QString &text)
{
    QString out = text;
    out.remove(WordJoiner);
    return out;
}
