#include "Label.h"

Label::Label(QWidget *parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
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

void Label::setBackgroundColor(const QColor &color)
{
    m_background = color;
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
    p.setColor(QPalette::Window, m_background);
    setPalette(p);
    setAutoFillBackground(m_background.alpha() > 0);
}
