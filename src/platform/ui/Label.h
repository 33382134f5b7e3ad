#pragma once

#include <QColor>
#include <QLabel>

// A label: text, colour, font, alignment and a number of lines (0: as many as needed).
// Touches pass through it.
class Label : public QLabel
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    explicit Label(const QString &text, QWidget *parent = nullptr);

    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setNumberOfLines(int lines);
    int numberOfLines() const { return m_lines; }
    void setBackgroundColor(const QColor &color);

private:
    void applyStyle();

    QColor m_textColor = Qt::black;
    QColor m_background = Qt::transparent;
    int m_lines = 1;
};
