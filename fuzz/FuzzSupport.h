#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What the fuzz targets share: reading the input and stopping on a broken property.
namespace Fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input as UTF-16 code units (lone surrogates included); an odd last byte is dropped.
inline QString utf16(const uint8_t *data, size_t size)
{
    QString text(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));
    return text;
}

// The code's own warnings about bad input would flood the run and slow it down.
inline void quiet()
{
    QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
}

[[noreturn]] inline void fail(const char *what, const QByteArray &detail = QByteArray())
{
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.left(2000).constData());
    std::abort();
}

inline void check(bool holds, const char *what, const QByteArray &detail = QByteArray())
{
    if (!holds)
        fail(what, detail);
}

} // namespace Fuzz
