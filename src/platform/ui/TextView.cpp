#include "TextView.h"

#include "Accessibility.h"

#include <QTextCharFormat>
#include <QTextCursor>

namespace {
const QString kLinkMark = QStringLiteral("textview-link:");
}

TextView::TextView(QWidget *parent)
    : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft);
    viewport()->setAutoFillBackground(false);
    Accessibility::install();
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (url.toString() == kLinkMark)
            emit linkTapped();
    });
    applyColour();
}

void TextView::setText(const QString &text)
{
    setPlainText(text);
    applyColour();
    Accessibility::setDefaultName(this, text);
}

void TextView::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyColour();
}

void TextView::applyColour()
{
    setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(m_textColor.name()));
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextCharFormat plain;
    plain.setForeground(m_textColor);
    all.mergeCharFormat(plain);
}

void TextView::setLinkRange(int position, int length, const QColor &color)
{
    const int size = int(toPlainText().size());
    if (position < 0 || length <= 0 || position + length > size)
        return;
    QTextCursor link(document());
    link.setPosition(position);
    link.setPosition(position + length, QTextCursor::KeepAnchor);
    QTextCharFormat marked;
    marked.setAnchor(true);
    marked.setAnchorHref(kLinkMark);
    marked.setFontUnderline(true);
    marked.setForeground(color);
    link.mergeCharFormat(marked);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
}

void TextView::setScrollEnabled(bool enabled)
{
    setVerticalScrollBarPolicy(enabled ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}
