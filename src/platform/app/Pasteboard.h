#pragma once

#include <QString>

// The general pasteboard: the desktop clipboard.
class Pasteboard
{
public:
    static Pasteboard &generalPasteboard();

    void setString(const QString &text);
    QString string() const;

private:
    Pasteboard() = default;
};
