#pragma once

#include <QString>
#include <functional>

class QWidget;
class ViewController;

// The dialog that asks for a sub-account's name: one field ("名称不能超过8个字符"), "取消"
// and "确认". On "确认" editing ends in view; a name of 1 to 8 characters as typed goes to
// accepted, anything else toasts "请输入有效字符" in view.
namespace TJSubNameAlert {

constexpr int kMaxNameLength = 8;

void present(ViewController *presenter, const QString &title, QWidget *view,
             std::function<void(const QString &name)> accepted);

} // namespace TJSubNameAlert
