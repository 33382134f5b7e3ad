#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// Who has the keyboard while native screens and covers stand over the game. Keys go to the
// front-most cover (to a widget in it or in front of it, or nowhere when none of those takes
// keys), never to anything beneath it; Tab and Shift+Tab move only among the widgets of the
// front-most cover. When the last cover goes, the widget that had the keyboard before the
// first came has it again (else the application window's content), as given back in code:
// never along the tab chain, which would make a web page focus its first element.
// Covers register once and count while they are shown; a deleted cover no longer counts.
//
// Esc and Enter over the covers do what the screens declare, once, where they are made (or
// the kit class they are made of): Esc runs the back action of the front-most screen that has
// one (a screen inside another before it), Enter clicks the focused button, else runs the
// default action the same way. An action answers false when it cannot act now (a back item
// greyed out, a stack at its root) and the screen around it is asked next. A screen whose only
// way out is a choice declares no back action, so Esc leaves it where it is. The keys act
// only when no widget of the front screen used them (a text view keeps its Return).
class KeyFocus : public QObject
{
    Q_OBJECT
public:
    using KeyAction = std::function<bool()>;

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

    // What Esc (back) and Enter (default) do while screen is shown in front; a null action
    // takes the declaration back. With a button: a click on it, while it is shown and enabled.
    static void setBackAction(QWidget *screen, KeyAction action);
    static void setDefaultAction(QWidget *screen, KeyAction action);
    static void setBackButton(QWidget *screen, QAbstractButton *button);
    static void setDefaultButton(QWidget *screen, QAbstractButton *button);
    // Esc and Enter as the front-most screen takes them; false when nothing acted.
    bool goBack();
    bool pressDefault();

    // Every cover shown now.
    QList<QWidget *> shownCovers() const;

    // Test hook: no cover known, nothing to give the keyboard back to.
    static void resetForTesting();

signals:
    // A cover was shown or hidden, or went away.
    void coversChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyFocus() = default;

    // Gives the keyboard to the front cover, or back to what had it before the first cover.
    void update();
    void updateFocus();
    void updateSoon();
    // The widget after (or before) the focused one in the tab chain that is in front of the
    // front cover or part of it, or nullptr.
    QWidget *nextInCover(QWidget *front, bool next) const;
    // The first widget of the back-most window that takes the keyboard: the game page.
    QWidget *pageWidget() const;

    struct Actions {
        KeyAction back;
        KeyAction enter;
    };
    static void declare(QWidget *screen, KeyAction action, bool back);
    // The first of the declared actions of the screens in front to act, front-most first.
    bool runFront(bool back);
    // Esc or Enter that no widget of the front screen took.
    void keyUnused(const QKeyEvent *event);

    QList<QPointer<QWidget>> m_covers;
    QHash<QWidget *, Actions> m_actions;
    QPointer<QWidget> m_before;
    bool m_covered = false;
    bool m_updateQueued = false;
};
