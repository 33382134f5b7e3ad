/*
 * Shared mechanics for phone forms: a close button, a confirm request, and a layout that still
 * works when the cover is narrow. fitWidth sets the form's pixel width; layoutTop then applies the
 * point scale and places the common parts, and layoutCodeRow continues from a y given by the
 * caller. Positions are computed in points and turned into pixels by PointScale::Frames, so the
 * same numbers serve at each window scale.
 */
#include "TJSuPhoneForm.h"

#include "Button.h"
#include "Log.h"
#include "NSStringURLEncode.h"
#include "NetWorkManager.h"
#include "PointScale.h"
#include "TJAPICommon.h"
#include "TJFormKit.h"
#include "TamMessage.h"
#include "TextField.h"
#include "UIViewExtension.h"
#include "ViewLayer.h"

#include <QPointer>
#include <QtGlobal>

namespace {
// Room kept between a narrowed form and the edges of its cover.
constexpr double kCoverMargin = 12;
constexpr double kRowHeight = 40;
constexpr double kRowGap = 12;
constexpr double kCodeButtonWidth = 95;
// What a code field needs beside its button: its placeholder and the field's margins.
constexpr double kCodeFieldLeast = 120;
} // namespace

// layoutTop finds this button again by its object name among the form's direct children, so the
// name and the parent must both stay as set here.
Button *TJSuPhoneForm::closeButton(QWidget *form)
{
    auto *close = new Button(form);
    close->setFrame(QRectF(form->width() - 44, 12, 36, 36));
    close->setObjectName(QStringLiteral("close"));
    close->setImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_close")));
    close->setImageEdgeInsets(EdgeInsets{10, 10, 10, 10});
    close->setAccessibleName(QStringLiteral("关闭"));
    return close;
}

void TJSuPhoneForm::confirm(QWidget *form, const char *path, const QVariantMap &fields, std::function<void()> accepted)
{
    // The reply can arrive after the form is gone; the guard then reads null and accepted is not
    // run, so it may rely on the form being there.
    QPointer<QWidget> guard(form);
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(path), fields,
        [guard, accepted](const QJsonValue &reply) {
            if (!guard)
                return;
            if (TJAPICommon::status(reply, QStringLiteral("a")) == 1)
                accepted();
            else
                TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")), guard);
        },
        [guard](const UrlResponse &) { TamMessage::showMessage(TJAPICommon::kServerError, guard); });
}

// Works in points and goes back to pixels at the end. A cover 300 points wide leaves 300 - 24 =
// 276; one of 324 or more gives the full 300, and a cover under 24 gives 0 rather than a negative
// width.
void TJSuPhoneForm::fitWidth(QWidget *form, double coverWidth)
{
    const double scale = PointScale::of(form);
    const double width = qBound(0.0, coverWidth / scale - 2 * kCoverMargin, Width);
    UIViewExtension::setWidth(form, width * scale);
}

double TJSuPhoneForm::sideMargin(const QWidget *form)
{
    // Within a rounding of the scale.
    return PointScale::Frames(form).width() + 1e-6 >= Width ? 25 : 16;
}

double TJSuPhoneForm::layoutTop(QWidget *form)
{
    const PointScale::Frames at(form);
    PointScale::applyToPage(form, at.scale());
    if (auto *close = form->findChild<Button *>(QStringLiteral("close"), Qt::FindDirectChildrenOnly))
        at(close, QRectF(at.width() - 44, 12, 36, 36));
    if (auto *layer = ViewLayer::of(form))
        layer->setCornerRadius(at.px(TJFormKit::CornerRadius));
    return at.width();
}

// At the full 300 points the field gets 300 - 50 - 95 - 10 = 145 and shares the row. At 276 the
// margins drop to 16 and it gets 139. Below a form width of 257 it would fall under 120, so the
// button moves beneath and the row's height grows from 40 to 92.
double TJSuPhoneForm::layoutCodeRow(QWidget *form, TextField *codeF, Button *codeBtn, double y)
{
    const PointScale::Frames at(form);
    const double side = sideMargin(form);
    const double inner = at.width() - 2 * side;
    const double beside = inner - kCodeButtonWidth - 10;
    // A pill, as the form's commit button.
    codeBtn->setCornerRadius(at.px(kRowHeight / 2));
    if (beside >= kCodeFieldLeast) {
        at(codeF, QRectF(side, y, beside, kRowHeight));
        at(codeBtn, QRectF(side + beside + 10, y, kCodeButtonWidth, kRowHeight));
        return y + kRowHeight;
    }
    at(codeF, QRectF(side, y, inner, kRowHeight));
    at(codeBtn, QRectF(side, y + kRowHeight + kRowGap, inner, kRowHeight));
    return y + 2 * kRowHeight + kRowGap;
}
