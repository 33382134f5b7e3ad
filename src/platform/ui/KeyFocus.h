#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Who has the keyboard while native screens and covers stand over the game. Keys go to the
// front-most cover (to a widget in it or in front of it, or nowhere when none of those takes
// keys), never to anything beneath it; Tab and Shift+Tab move only among the widgets of the
// front-most cover. When the last cover goes, the widget that had the keyboard before the
// first came has it again (else the application window's content), as given back in code:
// never along the tab chain, which would make a web page focus its first element.
// Covers register once and count while they are shown; a deleted cover no longer counts.
class KeyFocus : public QObject
{
public:
    static KeyFocus &shared();

    // view counts as a cover from now on, whenever it is shown.
    static void cover(QWidget *view);

    // The front-most cover shown now, or nullptr.
    QWidget *frontCover() const;
    // Whether keys sent to widget reach it now (nothing covers it).
    bool takesKeys(const QWidget *widget) const;

    // The top-level widget's tab-chain move (Tab, Shift+Tab, or the focused widget being
    // hidden). Answers false when no cover is concerned and Qt's own move applies.
    bool focusNextPrevChild(bool next);

    // Test hook: no cover known, nothing to give the keyboard back to.
    static void resetForTesting();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyFocus() = default;

    // Gives the keyboard to the front cover, or back to what had it before the first cover.
    void update();
    void updateSoon();
    // The widget after (or before) the focused one in the tab chain that is in front of the
    // front cover or part of it, or nullptr.
    QWidget *nextInCover(QWidget *front, bool next) const;
    // The first widget of the back-most window that takes the keyboard: the game page.
    QWidget *pageWidget() const;

    QList<QPointer<QWidget>> m_covers;
    QPointer<QWidget> m_before;
    bool m_covered = false;
    bool m_updateQueued = false;
};
