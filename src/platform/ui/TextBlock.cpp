#include "TextBlock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {

constexpr qreal Unlimited = 1e7;

QList<QTextLayout::FormatRange> formatsOf(const AttributedText &text)
{
    QList<QTextLayout::FormatRange> formats;
    for (const AttributedText::Range &range : text.ranges()) {
        QTextLayout::FormatRange format;
        format.start = range.start;
        format.length = range.length;
        if (range.attributes.font)
            format.format.setFont(*range.attributes.font);
        if (range.attributes.color)
            format.format.setForeground(*range.attributes.color);
        if (range.attributes.strikeThrough)
            format.format.setFontStrikeOut(*range.attributes.strikeThrough);
        formats.append(format);
    }
    return formats;
}

// QTextLayout breaks lines only at the Unicode line separator.
QString layoutText(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QStringLiteral(" \u2028"));
    out.replace(QLatin1Char('\n'), QChar::LineSeparator);
    out.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return out;
}

} // namespace

TextBlock::TextBlock(const AttributedText &text, const QFont &font, qreal maxWidth, int maxLines)
    : m_layout(std::make_unique<QTextLayout>(layoutText(text.string()), font))
{
    const bool wraps = maxWidth >= 0 && maxLines != 1;
    const qreal lineWidth = maxWidth >= 0 ? maxWidth : Unlimited;
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_layout->setTextOption(option);
    m_layout->setFormats(formatsOf(text));

    const int length = int(m_layout->text().size());
    if (length == 0)
        return;
    qreal y = 0;
    qreal width = 0;
    m_layout->beginLayout();
    for (;;) {
        QTextLine line = m_layout->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(wraps ? lineWidth : Unlimited);
        line.setPosition(QPointF(0, y));
        y += line.height();
        width = qMax(width, line.naturalTextWidth());
        ++m_lines;
        if (maxLines > 0 && m_lines == maxLines) {
            m_truncated = line.textStart() + line.textLength() < length;
            break;
        }
    }
    m_layout->endLayout();
    if (maxWidth >= 0 && width > maxWidth) {
        width = maxWidth;
        m_truncated = true;
    }
    m_size = QSizeF(width, y);

    if (m_truncated && text.ranges().isEmpty() && m_lines > 0) {
        const QTextLine last = m_layout->lineAt(m_lines - 1);
        QString rest = m_layout->text().mid(last.textStart());
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        const QString elided = QFontMetricsF(font).elidedText(rest, Qt::ElideRight, maxWidth >= 0 ? maxWidth : width);
        m_elidedLast = std::make_unique<QTextLayout>(elided, font);
        m_elidedLast->beginLayout();
        QTextLine line = m_elidedLast->createLine();
        line.setLineWidth(Unlimited);
        line.setPosition(last.position());
        m_elidedLast->endLayout();
    }
}

TextBlock::~TextBlock() = default;
TextBlock::TextBlock(TextBlock &&) noexcept = default;
TextBlock &TextBlock::operator=(TextBlock &&) noexcept = default;

void TextBlock::draw(QPainter &painter, const QRectF &rect, const QColor &color, Qt::Alignment alignment) const
{
    qreal top = rect.top();
    if (alignment & Qt::AlignVCenter)
        top += (rect.height() - m_size.height()) / 2;
    else if (alignment & Qt::AlignBottom)
        top += rect.height() - m_size.height();
    painter.save();
    painter.setPen(color);
    for (int i = 0; i < m_lines; ++i) {
        const bool elided = m_elidedLast && i == m_lines - 1;
        const QTextLine line = elided ? m_elidedLast->lineAt(0) : m_layout->lineAt(i);
        const qreal free = rect.width() - line.naturalTextWidth();
        qreal left = rect.left();
        if (alignment & Qt::AlignHCenter)
            left += free / 2;
        else if (alignment & Qt::AlignRight)
            left += free;
        line.draw(&painter, QPointF(left, top));
    }
    painter.restore();
}

QSize TextBlock::measure(const QString &text, const QFont &font, qreal maxWidth, int maxLines)
{
    return measure(AttributedText(text), font, maxWidth, maxLines);
}

QSize TextBlock::measure(const AttributedText &text, const QFont &font, qreal maxWidth, int maxLines)
{
    const QSizeF size = TextBlock(text, font, maxWidth, maxLines).size();
    return QSize(qCeil(size.width() - 1e-6), qCeil(size.height() - 1e-6));
}
