/*
 * Passes text to and from the application's clipboard through one shared object that keeps no copy
 * of it.
 */
#include "Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

Pasteboard &Pasteboard::generalPasteboard()
{
    static Pasteboard pasteboard;
    return pasteboard;
}

void Pasteboard::setString(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString Pasteboard::string() const
{
    return QGuiApplication::clipboard()->text();
}
