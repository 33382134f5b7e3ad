#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

class QWidget;

// The channel SDK's toast: a black rounded box with white bold text in the lower third of
// a view, moved off the view's texts, and clear of the edges of its cards and of its rules,
// where it can be (out over what lies around the view when the view has no room), that fades
// out and removes itself.
class TamMessage
{
public:
    // A null text or view shows nothing.
    static void showMessage(const QString &text, QWidget *view);
    // The same toast on the front-most window.
    static void showMessage(const QString &text);
    // Width of text on one line of the given height in the regular system font of fontSize.
    static double getWidthWithText(const QString &text, double height, double fontSize);
    // The toasts shown now for view, oldest first, wherever they stand (over view or around it).
    static QList<QWidget *> toastsFor(const QWidget *view);

private:
    static QList<QRectF> shownTexts(QWidget *view, const QWidget *except);
    static QList<QRectF> shownCards(QWidget *view, const QWidget *except);
    static QRectF toastPlace(QWidget *view, QWidget *box, const QRectF &at, double inside, double outside);
    static std::optional<double> freeTop(QWidget *host, const QWidget *box, const QRectF &at, double preferred,
                                         double inside, double outside);
};
