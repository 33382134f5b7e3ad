#pragma once

#include "Label.h"

#include <QPointer>

// Draws the status toast: a short text in the toast's box (ToastLook) near the bottom of the
// screen, above every window, without icon or mask, for the toast's duration. A new
// text replaces the one shown.
class StatusToastView : public Label
{
    Q_OBJECT
public:
    // Makes this the presenter of every status toast.
    static void install();
    // The toast on screen now, or nullptr.
    static StatusToastView *current();

    static void present(const QString &text, qint64 durationMs);

    qint64 durationMs() const { return m_durationMs; }

private:
    StatusToastView(const QString &text, qint64 durationMs);
    qint64 m_durationMs;
};
