#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>

class View;

// The on-screen keyboard: while a text view is first responder, an area at the bottom of its
// window shows the view's own input view. A desktop's keyboard is on the desk: without an
// input view the area is empty and 0 high. Showing, changing and hiding it post the
// platform's keyboard notifications with the end frame (window coordinates, a QRectF) and the
// animation duration in seconds.
class Keyboard : public QObject
{
    Q_OBJECT
public:
    static Keyboard &shared();
    static void resetForTesting();

    static inline const QString WillShowNotification = QStringLiteral("UIKeyboardWillShowNotification");
    static inline const QString WillHideNotification = QStringLiteral("UIKeyboardWillHideNotification");
    static inline const QString WillChangeFrameNotification = QStringLiteral("UIKeyboardWillChangeFrameNotification");
    static inline const QString FrameEndUserInfoKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
    static inline const QString AnimationDurationUserInfoKey = QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");

    static constexpr double AnimationDuration = 0.25;
    // The system keyboard's height on the screen: none on a desktop.
    static constexpr double SystemHeight = 0;

    // Shows the keyboard for responder: its inputView (at that view's height) or the
    // system keyboard. Called again for the same responder, it swaps what shows.
    void show(QWidget *responder, QWidget *inputView = nullptr);
    // Hides it when responder is the one it shows for.
    void hide(QWidget *responder);

    bool isVisible() const { return m_responder; }
    QWidget *responder() const { return m_responder; }
    // The input view showing, nullptr for the system keyboard.
    QWidget *inputView() const { return m_inputView; }
    // The area in its window's coordinates (below the window while hidden).
    QRectF frame() const { return m_frame; }
    QWidget *area() const;

private:
    Keyboard() = default;
    void place(QWidget *window, const QRectF &frame);
    void releaseInputView();
    static void post(const QString &name, const QRectF &frame);

    QPointer<QWidget> m_responder;
    QPointer<QWidget> m_inputView;
    QPointer<QWidget> m_inputViewParent;
    QPointer<View> m_area;
    QRectF m_frame;
};
