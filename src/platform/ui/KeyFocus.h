#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Who has the keyboard while native screens and covers stand over the game. Keys go to the
// front-most cover (to a widget in it or in front of it, or nowhere when none of those takes
// keys), never to anything beneath it; when the last cover goes, the widget that had the
// keyboard before the first came has it again (else the application window's content).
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

    // Test hook: no cover known, nothing to give the keyboard back to.
    static void resetForTesting();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyFocus() = default;

    // Gives the keyboard to the front cover, or back to what had it before the first cover.
    void update();
    void updateSoon();
    // The first widget of the back-most window that takes the keyboard: the game page.
    QWidget *pageWidget() const;

    QList<QPointer<QWidget>> m_covers;
    QPointer<QWidget> m_before;
    bool m_covered = false;
    bool m_updateQueued = false;
};
