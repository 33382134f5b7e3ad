/*
 * Prints a widget tree as indented text by walking it depth first, parents before their children.
 * Each visit adds one line to a shared list, made of the class name, what the widget shows and its
 * frame, and the lines are joined at the end.
 */
#include "Describe.h"

#include "Button.h"
#include "ImageView.h"
#include "Label.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace {

// The checks are independent, so one widget can add several parts, and one that matches none gives
// an empty string. Long texts are cut to 60 characters and their line breaks become spaces, which
// keeps each view on one line.
QString shown(const QWidget *widget)
{
    QStringList parts;
    if (auto *image = qobject_cast<const ImageView *>(widget); image && !image->imageName().isEmpty())
        parts << QStringLiteral("image=%1").arg(image->imageName());
    if (auto *label = qobject_cast<const QLabel *>(widget); label && !label->text().isEmpty())
        parts << QStringLiteral("\"%1\"").arg(label->text().left(60).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // What a player reads where the label had to cut its text.
    if (auto *label = qobject_cast<const Label *>(widget); label && label->isTruncated())
        parts << QStringLiteral("cut=\"%1\"").arg(label->displayedText().left(60).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    if (auto *button = qobject_cast<const QAbstractButton *>(widget); button && !button->text().isEmpty())
        parts << QStringLiteral("\"%1\"").arg(button->text());
    // A field with any echo mode but Normal prints *** even when empty, so passwords stay out of
    // the output.
    if (auto *field = qobject_cast<const QLineEdit *>(widget))
        parts << QStringLiteral("field \"%1\" placeholder \"%2\"").arg(field->echoMode() == QLineEdit::Normal ? field->text() : QStringLiteral("***"), field->placeholderText());
    if (auto *text = qobject_cast<const QTextEdit *>(widget); text && !text->toPlainText().isEmpty())
        parts << QStringLiteral("\"%1\"").arg(text->toPlainText().left(60).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    if (!widget->accessibleName().isEmpty())
        parts << QStringLiteral("a11y=\"%1\"").arg(widget->accessibleName());
    return parts.join(QLatin1Char(' '));
}

void walk(const QWidget *widget, int depth, QStringList &lines)
{
    // geometry() is relative to the parent: a child at 10,20 inside a view at 100,50 prints 10,20.
    const QRect frame = widget->geometry();
    lines << QStringLiteral("%1%2 %3 (%4,%5 %6x%7)")
                 .arg(QString(depth * 2, QLatin1Char(' ')), QString::fromLatin1(widget->metaObject()->className()),
                      shown(widget))
                 .arg(frame.x())
                 .arg(frame.y())
                 .arg(frame.width())
                 .arg(frame.height());
    for (const QObject *child : widget->children()) {
        auto *view = qobject_cast<const QWidget *>(child);
        // A hidden child is left out with its whole subtree, and so is a child that is a window of
        // its own. The root is not tested this way.
        if (view && view->isVisible() && !view->isWindow())
            walk(view, depth + 1, lines);
    }
}

} // namespace

QString Describe::tree(const QWidget *root)
{
    QStringList lines;
    // A null root gives just a line break.
    if (root)
        walk(root, 0, lines);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
