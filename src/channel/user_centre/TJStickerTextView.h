#pragma once

#include "EdgeInsets.h"
#include "EditableTextView.h"

#include <QColor>
#include <QPointer>

class Label;

// The comment field: an editable text view with a placeholder, whose cut and copy put the
// plain text of the selection (tagged runs as their tags' text) on the general pasteboard.
class TJStickerTextView : public EditableTextView
{
    Q_OBJECT
public:
    explicit TJStickerTextView(QWidget *parent = nullptr);

    void setFont(const QFont &font);
    // Replaces the text; the placeholder follows.
    void setText(const QString &text);
    QString text() const { return toPlainText(); }

    Label *placeholderLabel();
    void setPlaceholder(const QString &placeholder);
    QString placeholder() const;
    void setPlaceholderColor(const QColor &color);
    QColor placeholderColor() const;
    void setVerticalCenter(bool center) { m_verticalCenter = center; }
    bool verticalCenter() const { return m_verticalCenter; }

    // The placeholder's fixed margins.
    static EdgeInsets retainedContentInsets() { return {8, 4, 8, 4}; }
    QRectF placeholderFrame();
    void showPlaceholderIfNeeded();
    bool shouldShowPlaceholder() const;
    bool isPlaceholderShown() const;

    void cut();
    void copy();

    void layoutSubviews();
    void verticalCenterContent();

protected:
    void textDidChange() override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    QString selectedPlainText() const;

    QPointer<Label> m_placeholderLabel;
    bool m_verticalCenter = false;
};
