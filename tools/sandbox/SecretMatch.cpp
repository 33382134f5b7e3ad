/*
 * Gathers the differences of all bytes before judging, instead of stopping at the first mismatch.
 */
#include "SecretMatch.h"

bool SecretMatch::equals(const QString &given, const QString &expected)
{
    const QByteArray a = given.toUtf8();
    const QByteArray b = expected.toUtf8();
    // Later ORs cannot clear this bit, so "abc" fails against "ab".
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char mine = i < a.size() ? a[i] : char(0);
        difference |= unsigned(static_cast<unsigned char>(mine ^ b[i]));
    }
    return difference == 0;
}
