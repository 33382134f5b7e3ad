#pragma once

#include <QString>
#include <functional>
#include <optional>

class WebView;

// The page's script panels (alert, confirm, prompt). The page waits until the completion
// is called; it must be called exactly once. Without a delegate, alerts complete at once,
// confirms answer false and prompts answer nothing.
class WebUIDelegate
{
public:
    virtual ~WebUIDelegate() = default;

    virtual void webViewRunJavaScriptAlertPanelWithMessage(WebView *, const QString &message,
                                                           std::function<void()> completionHandler)
    {
        Q_UNUSED(message);
        completionHandler();
    }
    virtual void webViewRunJavaScriptConfirmPanelWithMessage(WebView *, const QString &message,
                                                             std::function<void(bool)> completionHandler)
    {
        Q_UNUSED(message);
        completionHandler(false);
    }
    // nullopt answers the page's prompt() with null.
    virtual void webViewRunJavaScriptTextInputPanelWithPrompt(WebView *, const QString &prompt,
                                                              const QString &defaultText,
                                                              std::function<void(std::optional<QString>)> completionHandler)
    {
        Q_UNUSED(prompt);
        Q_UNUSED(defaultText);
        completionHandler(std::nullopt);
    }
};
