#include "TJSuPhoneForm.h"

#include "Button.h"
#include "Log.h"
#include "NSStringURLEncode.h"
#include "NetWorkManager.h"
#include "TJAPICommon.h"
#include "TamMessage.h"

#include <QPointer>

Button *TJSuPhoneForm::closeButton(QWidget *form)
{
    auto *close = new Button(form);
    close->setFrame(QRectF(form->width() - 44, 12, 36, 36));
    close->setImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_close")));
    close->setImageEdgeInsets(EdgeInsets{10, 10, 10, 10});
    close->setAccessibleName(QStringLiteral("关闭"));
    return close;
}

void TJSuPhoneForm::confirm(QWidget *form, const char *path, const QVariantMap &fields, std::function<void()> accepted)
{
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
