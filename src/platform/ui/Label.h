#pragma once

#include "ViewMixin.h"

#include <QColor>
#include <QLabel>

// A label: text, colour, font, alignment and a number of lines (0: as many as needed).
// Touches pass through it.
class Label : public ViewMixin<QLabel>
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    explicit Label(const QString &text, QWidget *parent = nullptr);

    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setNumberOfLines(int lines);
    int numberOfLines() const { return m_lines; }

private:
    void applyStyle();

    QColor m_textColor = Qt::black;
    int m_lines = 1;
};
