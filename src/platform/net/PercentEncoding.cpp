#include "PercentEncoding.h"

namespace PercentEncoding {

QByteArray form(const QString &text)
{
    return text.toUtf8().toPercentEncoding();
}

QByteArray queryAllowed(const QString &text)
{
    return text.toUtf8().toPercentEncoding("!$&'()*+,/:;=?@");
}

} // namespace PercentEncoding
