#include "TamMessage.h"

#include "Animation.h"
#include "AttributedText.h"
#include "Button.h"
#include "Font.h"
#include "Label.h"
#include "PointScale.h"
#include "TamWindowManager.h"
#include "TextBlock.h"
#include "ToastLook.h"
#include "View.h"
#include "ViewLayer.h"
#include "Window.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <optional>

namespace {
using ToastLook::FontSize;
using ToastLook::Inset;
// Room a toast keeps from the edge of a card it lies inside, in points: less than the 10
// that a toast as wide as its view allows leaves on either side.
constexpr double InsideGap = 6;
// Room a toast keeps from a card or a rule it stands outside, in points: clear air, so the
// toast reads as floating over the screen rather than stuck to the card.
constexpr double OutsideGap = 20;
// Room between a wrapped toast's lines, in its font's size.
constexpr double LineGap = 0.3;
constexpr qint64 DelayMs = 300;
constexpr qint64 FadeMs = 2000;
// The view a toast was shown for, kept on the toast, and its place among the toasts shown.
constexpr char ShownFor[] = "tamMessageShownFor";
constexpr char ShownAs[] = "tamMessageShownAs";
qint64 g_shown = 0;

// The toast's pixels a point: those of the view it is shown in. Over a page drawn larger
// than its window's points (a column in a portrait window) it is drawn no larger than a
// one-line box within the share of the window a toast takes, and never below the window's.
double toastScale(const QWidget *view, const QString &text)
{
    const double k = PointScale::drawnScale(view);
    const QWidget *window = view->window();
    const double least = PointScale::forWindow(window->size());
    if (k <= least)
        return k;
    const QFont bold = Font::systemFontOfSize(FontSize, QFont::Bold);
    const double oneLine = TamMessage::getWidthWithText(text, QFontMetricsF(bold).height(), FontSize) + 2 * Inset;
    // A pixel a glyph to spare: fonts are set in whole pixels at the scale.
    const double widest = ToastLook::WidestShare * window->width() - text.size();
    return std::clamp(widest / oneLine, least, k);
}
} // namespace

void TamMessage::showMessage(const QString &text, QWidget *view)
{
    if (text.isNull() || !view)
        return;
    // In a window larger than the default it grows with the screen it is shown over: a form
    // drawn larger than the window's points (the sign-in card) has its toast at its own scale.
    const double k = toastScale(view, text);
    const double fontSize = FontSize * k;
    const double inset = Inset * k;
    auto *box = new View(view);
    // Named, so whoever looks at the screen can tell it from a card.
    box->setObjectName(QStringLiteral("toast"));
    box->setFrame(QRectF(1, 1, 1, 1));
    ToastLook::dress(*box, k);
    box->setAlpha(1);
    // The toast only informs: taps on it reach whatever lies beneath.
    box->setUserInteractionEnabled(false);

    const QFont bold = Font::systemFontOfSize(fontSize, QFont::Bold);
    const double measured = getWidthWithText(text, QFontMetricsF(bold).height(), fontSize);
    const double widest = view->width() - 4 * inset;

    auto *label = new Label(box);
    label->setFont(bold);
    if (measured > widest) {
        // Wrapped lines keep to the limit and come out even, so no last line is left with a
        // word or two under a full one; a little air between them, as bold lines need.
        label->setNumberOfLines(0);
        label->setFrame(QRectF(inset, inset, TextBlock::balancedWidth(text, bold, widest), 0));
        ParagraphStyle lines;
        lines.alignment = Qt::AlignHCenter;
        lines.lineSpacing = LineGap * fontSize;
        TextAttributes attributes;
        attributes.paragraphStyle = lines;
        label->setAttributedText(AttributedText(text, attributes));
    } else {
        label->setFrame(QRectF(inset, inset, measured, 0));
        label->setText(text);
    }
    label->setTextColor(Qt::white);
    label->setAlignment(Qt::AlignCenter);
    label->sizeToFit();

    const QSizeF size(label->width() + 2 * inset, label->height() + 2 * inset);
    const double left = (view->width() - size.width()) * 0.5;
    const QRectF place = toastPlace(view, box, QRectF(QPointF(left, 0), size), InsideGap * k, OutsideGap * k);
    box->setFrame(place);
    box->setProperty(ShownFor, QVariant::fromValue(static_cast<QObject *>(view)));
    box->setProperty(ShownAs, ++g_shown);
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

// The texts view shows, in its coordinates: labels, button titles and fields.
QList<QRectF> TamMessage::shownTexts(QWidget *view, const QWidget *except)
{
    QList<QRectF> texts;
    for (QWidget *child : view->findChildren<QWidget *>()) {
        if (child == except || except->isAncestorOf(child) || !child->isVisibleTo(view))
            continue;
        bool text = false;
        if (auto *label = qobject_cast<Label *>(child))
            text = !label->text().isEmpty();
        else if (auto *button = qobject_cast<Button *>(child))
            text = !button->currentTitle().isEmpty();
        else
            text = qobject_cast<QLineEdit *>(child) != nullptr;
        if (text)
            texts << QRectF(child->mapTo(view, QPoint(0, 0)), child->size()).intersected(QRectF(view->rect()));
    }
    return texts;
}

// The cards and the rules view shows (views that fill or frame their box), in its
// coordinates, but those that hold the whole of it.
QList<QRectF> TamMessage::shownCards(QWidget *view, const QWidget *except)
{
    QList<QRectF> cards;
    for (QWidget *child : view->findChildren<QWidget *>()) {
        if (child == except || except->isAncestorOf(child) || !child->isVisibleTo(view))
            continue;
        const ViewLayer *layer = ViewLayer::of(child);
        if (!layer || (layer->backgroundColor().alpha() < 128 && layer->borderWidth() <= 0))
            continue;
        const QRectF card = QRectF(child->mapTo(view, QPoint(0, 0)), child->size()).intersected(QRectF(view->rect()));
        if (!card.isEmpty() && card != QRectF(view->rect()))
            cards << card;
    }
    return cards;
}

// The lower third of the view, or else the place nearest to it where the toast covers none
// of the texts the view shows and lies wholly inside or wholly outside each of its cards, off
// their edges and off its rules (a row's name, a field). A view with no such place (a form full
// of fields) has its toast over what lies around it, as near as can be, in the nearest view
// out to its window that has room; with none free, the lower third. A toast outside a card
// keeps clear air from it where some view has room for that, else only the room inside. Returns the toast's frame
// in the view that is now its superview.
QRectF TamMessage::toastPlace(QWidget *view, QWidget *box, const QRectF &at, double inside, double outside)
{
    const double preferred = (view->height() - at.height()) / 3 * 2;
    // Clear air round the toast where the screen has room for it, else as much as inside a card.
    for (const double gap : {outside, inside}) {
        for (QWidget *host = view; host; host = host->parentWidget()) {
            const QPointF offset = view->mapTo(host, QPoint(0, 0));
            const double left = qBound(Inset, offset.x() + at.left(), qMax(Inset, host->width() - at.width() - Inset));
            if (const std::optional<double> top = freeTop(host, box, QRectF(left, 0, at.width(), at.height()),
                                                          offset.y() + preferred, inside, gap)) {
                if (host != view)
                    box->setParent(host);
                return QRectF(QPointF(left, *top), at.size());
            }
            if (qobject_cast<Window *>(host) || host->isWindow())
                break;
        }
    }
    return QRectF(QPointF(at.left(), preferred), at.size());
}

// The top nearest to preferred at which a toast of at's size covers none of host's texts,
// inside host; none when every place covers one.
std::optional<double> TamMessage::freeTop(QWidget *host, const QWidget *box, const QRectF &at, double preferred,
                                          double inside, double outside)
{
    const QList<QRectF> texts = shownTexts(host, box);
    const QList<QRectF> cards = shownCards(host, box);
    const auto free = [&](double top) {
        const QRectF placed(at.left(), top, at.width(), at.height());
        const QRectF around = placed.adjusted(-outside, -outside, outside, outside);
        return std::none_of(texts.begin(), texts.end(), [&](const QRectF &t) { return t.intersects(placed); })
            && std::all_of(cards.begin(), cards.end(), [&](const QRectF &c) {
                   return !c.intersects(around) || c.adjusted(inside, inside, -inside, -inside).contains(placed);
               });
    };
    const double lowest = host->height() - at.height() - Inset;
    for (double step = 0; step <= host->height(); step += 4) {
        if (preferred + step >= Inset && preferred + step <= lowest && free(preferred + step))
            return preferred + step;
        if (preferred - step >= Inset && preferred - step <= lowest && free(preferred - step))
            return preferred - step;
    }
    return std::nullopt;
}

QList<QWidget *> TamMessage::toastsFor(const QWidget *view)
{
    QList<QWidget *> toasts;
    if (!view)
        return toasts;
    for (View *box : view->window()->findChildren<View *>()) {
        if (box->property(ShownFor).value<QObject *>() == view)
            toasts << box;
    }
    // Oldest first, wherever each one stands (a toast may stand in a view around its own).
    std::sort(toasts.begin(), toasts.end(), [](const QWidget *a, const QWidget *b) {
        return a->property(ShownAs).toLongLong() < b->property(ShownAs).toLongLong();
    });
    return toasts;
}

double TamMessage::getWidthWithText(const QString &text, double height, double fontSize)
{
    // The height only bounds the box; one unlimited line is as wide at any height.
    Q_UNUSED(height);
    const QString measured = text.isEmpty() ? QStringLiteral("无") : text;
    const QFont font = Font::systemFontOfSize(fontSize <= 0 ? 13 : fontSize);
    return TextBlock(AttributedText(measured), font).size().width();
}
