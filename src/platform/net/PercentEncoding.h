#pragma once

#include <QByteArray>
#include <QString>

// Percent-encoding as the URL loading layer does it.
namespace PercentEncoding {

// Form encoding of one key or value: its UTF-8 bytes, every byte outside the RFC 3986
// unreserved characters (letters, digits, "-", ".", "_", "~") written as %XX.
QByteArray form(const QString &text);

// A URL text made safe for a request line with the URL-query allowed set: letters, digits
// and "!$&'()*+,-./:;=?@_~" stay; everything else, "%" included, is encoded from UTF-8.
QByteArray queryAllowed(const QString &text);

} // namespace PercentEncoding
