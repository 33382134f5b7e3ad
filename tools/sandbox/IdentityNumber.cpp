/*
 * Checks an identity number and works out an age from it, both by reading the birth date out of
 * characters 7 to 14. The date to compare with is passed in, so the results do not depend on the
 * system clock.
 */
#include "IdentityNumber.h"

namespace {

QDate birthDate(const QString &number)
{
    return QDate::fromString(number.mid(6, 8), QStringLiteral("yyyyMMdd"));
}

QChar checkCharacter(const QString &number)
{
    static const int weights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char characters[] = "10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += number.at(i).digitValue() * weights[i];
    // The remainder of the weighted sum indexes the table: 0 gives '1' and 2 gives 'X'.
    return QLatin1Char(characters[sum % 11]);
}

} // namespace

bool IdentityNumber::isValid(const QString &number, const QDate &today)
{
    if (number.size() != 18)
        return false;
    // Must run before checkCharacter(), since digitValue() gives -1 for a letter and also accepts
    // digits of other scripts.
    for (int i = 0; i < 17; ++i) {
        if (number.at(i) < QLatin1Char('0') || number.at(i) > QLatin1Char('9'))
            return false;
    }
    const QDate born = birthDate(number);
    if (!born.isValid() || born.year() < 1900 || born > today)
        return false;
    return number.at(17).toUpper() == checkCharacter(number);
}

int IdentityNumber::age(const QString &number, const QDate &today)
{
    const QDate born = birthDate(number);
    int years = today.year() - born.year();
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --years;
    return years;
}
