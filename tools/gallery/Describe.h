#pragma once

#include <QString>

class QWidget;

// The visible widget tree as text, one line a view: its class, what it shows (title,
// text, image) and its frame, so a picture can be checked against its layout figures.
namespace Describe {
QString tree(const QWidget *root);
}
