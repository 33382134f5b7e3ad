#pragma once

#include "AttributedText.h"
#include "TextBlock.h"
#include "ViewMixin.h"

#include <QColor>
#include <QLabel>
#include <optional>

// A label: text, colour, font, alignment and a number of lines (0: as many as needed).
// Text is plain: markup in it is shown as written. Rich text comes only as attributed text
// built in code. Touches pass through it; accessibility reads it by its text.
class Label : public ViewMixin<QLabel>
{
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);
    explicit Label(const QString &text, QWidget *parent = nullptr);

    void setText(const QString &text);
    void setAttributedText(const AttributedText &text);
    // The attributed text given, or the plain text with no ranges.
    AttributedText attributedText() const;
    bool hasAttributedText() const { return m_attributed.has_value(); }

    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    void setNumberOfLines(int lines);
    int numberOfLines() const { return m_lines; }
    // Where plain text that does not fit loses its middle part to the ellipsis: at the end
    // (the default), in the middle ("abc…xyz"), at the start; ElideNone clips it.
    void setLineBreakMode(Qt::TextElideMode mode);
    Qt::TextElideMode lineBreakMode() const { return m_lineBreakMode; }
    // Wrapped plain text breaks at the narrowest width that keeps its number of lines, so
    // its lines come out about even; the frame stays as set.
    void setBalancedLines(bool balanced);
    bool balancedLines() const { return m_balanced; }

    // The size the text needs within size (a width of 0 or less: unlimited), at most
    // numberOfLines lines, rounded up.
    QSize sizeThatFits(const QSize &size) const;
    // Resizes to fit, keeping the origin: one-line labels grow in width, others keep their
    // width as the limit when they have one.
    void sizeToFit();
    // True when the last layout had to cut the text.
    bool isTruncated() const;
    // The text as the label shows it at its width, with the ellipsis where it was cut.
    QString displayedText() const;
    // The lines as the label breaks them at its width.
    QStringList lineTexts() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintContent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyStyle();
    void textChanged();
    const TextBlock &block(qreal width) const;
    qreal textWidth() const;

    QColor m_textColor = Qt::black;
    int m_lines = 1;
    Qt::TextElideMode m_lineBreakMode = Qt::ElideRight;
    bool m_balanced = false;
    std::optional<AttributedText> m_attributed;
    mutable std::optional<TextBlock> m_block;
    mutable qreal m_blockWidth = -2;
};
