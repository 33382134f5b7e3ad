#pragma once

#include "Label.h"

// A label that shows the first line of its text and measures the whole of it at the wrap
// width w: rows and maxHeight tell the caller how much room the full text needs.
class TJShowLabel : public Label
{
    Q_OBJECT
public:
    explicit TJShowLabel(QWidget *parent = nullptr);

    // Keeps the origin and width for later texts; lines become unlimited.
    void setFrame(const QRectF &frame);
    // Shows one line of text and measures the whole at w.
    void setText(const QString &text);

    double w() const { return m_w; }
    void setW(double w) { m_w = w; }
    int rows() const { return m_rows; }
    int maxHeight() const { return m_maxHeight; }
    // The height of one line of the text last set.
    double lineHeight() const { return m_lineHeight; }

private:
    double m_width = 0;
    double m_x = 0;
    double m_y = 0;
    double m_height = 0;
    int m_rows = 0;
    int m_maxHeight = 0;
    double m_lineHeight = 0;
    double m_w = 0;
};
