#include "Label.h"

Label::Label(QWidget *parent)
    : ViewMixin<QLabel>(parent)
{
    setUserInteractionEnabled(false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    applyStyle();
}

Label::Label(const QString &text, QWidget *parent)
    : Label(parent)
{
    setText(text);
}

void Label::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyStyle();
}

void Label::setNumberOfLines(int lines)
{
    m_lines = lines;
    setWordWrap(lines != 1);
}

void Label::applyStyle()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, m_textColor);
    setPalette(p);
}
