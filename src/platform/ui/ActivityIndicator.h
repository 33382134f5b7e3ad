/*
 * Holds the state behind a spinner widget: the style fixes its size and first colour, while start
 * and stop calls drive the timer whose ticks move the step that painting reads.
 */
#pragma once

#include "Dispatch.h"

#include <QColor>
#include <QWidget>

// A spinning activity indicator. Hidden while stopped unless told otherwise.
class ActivityIndicator : public QWidget
{
    Q_OBJECT
public:
    enum class Style { WhiteLarge, White, Gray };

    explicit ActivityIndicator(Style style = Style::White, QWidget *parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_animating; }

    Style style() const { return m_style; }
    void setColor(const QColor &color);
    QColor color() const { return m_color; }
    void setHidesWhenStopped(bool hides);
    bool hidesWhenStopped() const { return m_hidesWhenStopped; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Style m_style;
    QColor m_color;
    bool m_animating = false;
    bool m_hidesWhenStopped = true;
    // Runs from 0 to 11 and survives a stop, so the next start resumes from the same position.
    int m_step = 0;
    DispatchTimer m_timer;
};
