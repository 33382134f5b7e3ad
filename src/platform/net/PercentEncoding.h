#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Percent-encoding as the URL loading layer does it.
namespace PercentEncoding {

// Form encoding of one key or value: its UTF-8 bytes, every byte outside the RFC 3986
// unreserved characters (letters, digits, "-", ".", "_", "~") written as %XX.
QByteArray form(const QString &text);

// A URL text made safe for a request line with the URL-query allowed set: letters, digits
// and "!$&'()*+,-./:;=?@_~" stay; everything else, "%" included, is encoded from UTF-8.
QByteArray queryAllowed(const QString &text);

// A URL text made legal for a request without changing what it means: every character
// that may stand in a URL stays, "%" included where it starts an escape ("%2F" stays
// "%2F"); everything else (spaces, non-ASCII letters, quotes, a stray "%") is encoded
// from UTF-8. Escaping an escaped address again changes nothing.
QByteArray urlLegal(const QString &text);

// An application/x-www-form-urlencoded text (a body or a query) as decoded pairs in order:
// "+" is a space, %XX bytes are read as UTF-8; a pair without "=" has an empty value.
QList<QPair<QString, QString>> decodeForm(const QByteArray &encoded);

} // namespace PercentEncoding
