#pragma once

#include "WordBreaks.h"

#include <QColor>
#include <QTextBrowser>

class ScrollIndicator;

// A read-only text view: plain text in one colour and font on a transparent background,
// scrolling when the text is longer than the view; a new text shows from its first line, and
// the last line in sight shows whole, the rest of the view's height left empty below it
// (unless told to cut it). A range of the text can be marked as a link, drawn underlined in its own colour; tapping it emits linkTapped. Text is never read
// as markup. Accessibility names it by its text.
class TextView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit TextView(QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return WordBreaks::unjoined(toPlainText()); }
    void setTextColor(const QColor &color);
    QColor textColor() const { return m_textColor; }
    // Marks [position, position + length) as the link; a range outside the text is ignored.
    void setLinkRange(int position, int length, const QColor &color);
    void setScrollEnabled(bool enabled);
    // The platform's thin scroll cue over the text's right edge, shown while the text is
    // longer than the view.
    void setShowsScrollIndicator(bool shows);
    bool showsScrollIndicator() const { return m_indicator != nullptr; }
    // Whether the last line in sight shows whole (by default) or cut by the view's foot, as a
    // view with a fade over its foot wants: the fade then lies over words that go on.
    void setShowsWholeLinesOnly(bool whole);

signals:
    void linkTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyColour();
    void fitWholeLines();
    void placeIndicator();

    QColor m_textColor = Qt::black;
    ScrollIndicator *m_indicator = nullptr;
    bool m_wholeLinesOnly = true;
};
