#pragma once

#include <QString>

// The device's model name for logs.
class DeveicePlatform
{
public:
    // platformOfMachine() of the device's machine identifier.
    static QString platform();
    // The model name of a machine identifier ("iPhone7,2" is "iPhone 6", "x86_64" is
    // "Simulator"); an identifier the table does not know stays as it is.
    static QString platformOfMachine(const QString &machine);
};
