#pragma once

#include "Window.h"

#include <QList>
#include <QWidget>

// Finding views in the tree by their class, and restacking them. Subviews are visited from
// the back to the front (the order they were added in, as raised since), each before its own
// subviews; windows from the back to the front too. A class matches its subclasses.
namespace ViewTree {

enum class Depth { DirectSubviews, AllDescendants };

template <typename T>
QList<T *> subviewsOfClass(QWidget *root, Depth depth = Depth::DirectSubviews)
{
    QList<T *> found;
    if (!root)
        return found;
    for (QObject *child : root->children()) {
        auto *view = qobject_cast<QWidget *>(child);
        if (!view)
            continue;
        if (auto *match = dynamic_cast<T *>(view))
            found.append(match);
        if (depth == Depth::AllDescendants)
            found.append(subviewsOfClass<T>(view, depth));
    }
    return found;
}

template <typename T>
T *firstSubviewOfClass(QWidget *root, Depth depth = Depth::DirectSubviews)
{
    const QList<T *> found = subviewsOfClass<T>(root, depth);
    return found.isEmpty() ? nullptr : found.first();
}

// The nearest view above view (its parent, the parent's parent, ...) of class T, or nullptr.
template <typename T>
T *ancestorOfClass(QWidget *view)
{
    for (QWidget *up = view ? view->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto *match = dynamic_cast<T *>(up))
            return match;
    }
    return nullptr;
}

template <typename T>
QList<T *> windowsOfClass()
{
    QList<T *> found;
    for (Window *window : Window::windows()) {
        if (auto *match = dynamic_cast<T *>(window))
            found.append(match);
    }
    return found;
}

template <typename T>
T *firstWindowOfClass()
{
    const QList<T *> found = windowsOfClass<T>();
    return found.isEmpty() ? nullptr : found.first();
}

// The columns of host (widget's window or top-level widget) that widget's screen takes, in
// host's coordinates and at host's full height: a portrait canvas on a landscape window is
// narrower than the window.
QRect screenSpanOf(const QWidget *widget, const QWidget *host);

// Puts view above its siblings, or below them all; a view without a parent stays as it is.
void bringSubviewToFront(QWidget *view);
void sendSubviewToBack(QWidget *view);

} // namespace ViewTree
