#pragma once

#include <QString>

// Compares a secret that a request brings (a signature, a token, a password, a code) with the
// one the sandbox holds, in a time that does not tell how much of it was right.
namespace SecretMatch {

// Whether given equals expected; the time taken depends only on expected's length.
bool equals(const QString &given, const QString &expected);

} // namespace SecretMatch
