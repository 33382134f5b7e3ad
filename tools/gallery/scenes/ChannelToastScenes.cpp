// The channel SDK's toast over the game: one line, and a long message that wraps.
#include "Gallery.h"

#include "TamMessage.h"

GALLERY_SCENE(channel, toast_one_line, "Channel toast: one line")
{
    TamMessage::showMessage(QStringLiteral("登录成功"));
}

GALLERY_SCENE(channel, toast_wrapped, "Channel toast: wrapped")
{
    TamMessage::showMessage(QStringLiteral("网络连接失败，请检查您的网络设置后再重新尝试登录。如果问题依旧存在，"
                                           "请联系客服并提供您的账号信息，我们会尽快为您处理。"));
}
