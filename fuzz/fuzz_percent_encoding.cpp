// Form and query percent-encoding: the input as UTF-16 code units, split into form pairs at
// U+0000 and U+0001. Encoded text holds only the characters each encoding allows, decodes
// to the text's UTF-8 bytes, and a form text of the pairs splits back into the same pairs.
#include "FuzzSupport.h"
#include "PercentEncoding.h"

#include <QList>
#include <QPair>

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

bool isUpperHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// Every byte is allowed, or a "%" with two upper-case hexadecimal digits.
void checkEncoded(const QByteArray &encoded, const QByteArray &allowed, const char *what)
{
    for (qsizetype i = 0; i < encoded.size(); ++i) {
        const char c = encoded.at(i);
        if (c == '%') {
            Fuzz::check(i + 2 < encoded.size() && isUpperHex(encoded.at(i + 1)) && isUpperHex(encoded.at(i + 2)),
                        what, encoded);
            i += 2;
        } else {
            Fuzz::check(isUnreserved(c) || allowed.contains(c), what, encoded);
        }
    }
}

void checkText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const QByteArray form = PercentEncoding::form(text);
    checkEncoded(form, QByteArray(), "form encoding let a character through");
    Fuzz::check(QByteArray::fromPercentEncoding(form) == utf8, "form encoding does not decode to the text");

    const QByteArray query = PercentEncoding::queryAllowed(text);
    checkEncoded(query, "!$&'()*+,/:;=?@", "query encoding let a character through");
    Fuzz::check(QByteArray::fromPercentEncoding(query) == utf8, "query encoding does not decode to the text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = Fuzz::utf16(data, size);
    QList<QPair<QByteArray, QByteArray>> pairs;
    QByteArray form;
    for (const QString &pair : input.split(QChar(0))) {
        const qsizetype cut = pair.indexOf(QChar(1));
        const QString key = cut < 0 ? pair : pair.left(cut);
        const QString value = cut < 0 ? QString() : pair.mid(cut + 1);
        checkText(key);
        checkText(value);
        pairs.append({key.toUtf8(), value.toUtf8()});
        if (!form.isEmpty())
            form += '&';
        form += PercentEncoding::form(key) + '=' + PercentEncoding::form(value);
    }

    // As a service reads a form body: pairs at "&", key and value at the first "=", "+" as a space.
    const QList<QByteArray> parts = form.split('&');
    Fuzz::check(parts.size() == pairs.size(), "the form text has another number of pairs", form);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const qsizetype cut = parts.at(i).indexOf('=');
        Fuzz::check(cut >= 0, "a form pair without its equals sign", form);
        const auto decode = [](QByteArray part) { return QByteArray::fromPercentEncoding(part.replace('+', ' ')); };
        Fuzz::check(decode(parts.at(i).left(cut)) == pairs.at(i).first
                        && decode(parts.at(i).mid(cut + 1)) == pairs.at(i).second,
                    "a form pair reads back as another pair", form);
    }
    return 0;
}
