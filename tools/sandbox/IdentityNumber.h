#pragma once

#include <QDate>
#include <QString>

// The 18-character resident identity number: 17 digits (region, birth date, sequence) and a
// check character (a digit or "X") computed from them.
class IdentityNumber
{
public:
    // Well formed, with a real birth date not after today and a matching check character.
    static bool isValid(const QString &number, const QDate &today);
    // Whole years from the birth date to today (the number must be valid).
    static int age(const QString &number, const QDate &today);
};
