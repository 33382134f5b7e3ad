#include "TamMessage.h"

#include "Animation.h"
#include "AttributedText.h"
#include "Font.h"
#include "Label.h"
#include "TamWindowManager.h"
#include "TextBlock.h"
#include "View.h"
#include "Window.h"

#include <QFontMetricsF>
#include <QPointer>

namespace {
constexpr double FontSize = 16;
constexpr double Inset = 10;
constexpr qint64 DelayMs = 300;
constexpr qint64 FadeMs = 2000;
} // namespace

void TamMessage::showMessage(const QString &text, QWidget *view)
{
    if (text.isNull() || !view)
        return;
    auto *box = new View(view);
    box->setFrame(QRectF(1, 1, 1, 1));
    box->setBackgroundColor(QColor(0, 0, 0, 255));
    box->setCornerRadius(5);
    box->setClipsToBounds(true);
    box->setAlpha(1);
    // The toast only informs: taps on it reach whatever lies beneath.
    box->setUserInteractionEnabled(false);

    const QFont bold = Font::systemFontOfSize(FontSize, QFont::Bold);
    const double measured = getWidthWithText(text, QFontMetricsF(bold).height(), FontSize);
    const double widest = view->width() - 4 * Inset;

    auto *label = new Label(box);
    if (measured > widest) {
        label->setNumberOfLines(0);
        label->setFrame(QRectF(Inset, Inset, widest, 0));
    } else {
        label->setFrame(QRectF(Inset, Inset, measured, 0));
    }
    label->setText(text);
    label->setFont(bold);
    label->setTextColor(Qt::white);
    label->setAlignment(Qt::AlignCenter);
    label->sizeToFit();

    const double width = label->width();
    const double height = label->height();
    box->setFrame(QRectF((view->width() - width - 2 * Inset) * 0.5, (view->height() - height - 2 * Inset) / 3 * 2,
                         width + 2 * Inset, height + 2 * Inset));
    box->show();
    box->raise();

    QPointer<View> guard(box);
    Animation(FadeMs).delay(DelayMs).alpha(box, 0).completion(box, [guard](bool) {
        if (guard)
            guard->deleteLater();
    }).start();
}

void TamMessage::showMessage(const QString &text)
{
    showMessage(text, TamWindowManager::topWindow());
}

double TamMessage::getWidthWithText(const QString &text, double height, double fontSize)
{
    // The height only bounds the box; one unlimited line is as wide at any height.
    Q_UNUSED(height);
    const QString measured = text.isEmpty() ? QStringLiteral("无") : text;
    const QFont font = Font::systemFontOfSize(fontSize <= 0 ? 13 : fontSize);
    return TextBlock(AttributedText(measured), font).size().width();
}
