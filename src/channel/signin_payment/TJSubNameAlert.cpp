/*
 * Builds the name prompt and hands it to the presenter. The confirm action runs after present has
 * returned, so it holds weak pointers to the field and the host view and does nothing once the
 * view is gone.
 */
#include "TJSubNameAlert.h"

#include "AlertController.h"
#include "TamMessage.h"
#include "TextField.h"

#include <QPointer>

void TJSubNameAlert::present(ViewController *presenter, const QString &title, QWidget *view,
                             std::function<void(const QString &)> accepted)
{
    auto *alert = AlertController::alertControllerWithTitle(title, QString());
    QPointer<TextField> field;
    // Must come before the confirm action, whose lambda copies field when it is created.
    alert->addTextFieldWithConfigurationHandler([&field](TextField *f) {
        f->setPlaceholder(QStringLiteral("名称不能超过8个字符"));
        field = f;
    });
    alert->addAction({QStringLiteral("取消"), AlertAction::Style::Destructive, {}});
    QPointer<QWidget> guard(view);
    alert->addAction({QStringLiteral("确认"), AlertAction::Style::Default, [guard, field, accepted] {
                          if (!guard)
                              return;
                          TextField::endEditing(guard);
                          const QString name = field ? field->text() : QString();
                          // Counts UTF-16 units, untrimmed: four emoji of two units each fill the
                          // limit. A vanished field reads as empty and gets the toast.
                          if (name.size() >= 1 && name.size() <= kMaxNameLength)
                              accepted(name);
                          else
                              TamMessage::showMessage(QStringLiteral("请输入有效字符"), guard);
                      }});
    if (presenter)
        presenter->presentViewController(alert, true);
    else
        alert->deleteLater();
}
