#pragma once

#include "ScriptMessageHandler.h"
#include "WebUIDelegate.h"

#include <QJsonValue>
#include <QPointer>
#include <QSize>
#include <QWidget>

class Button;
#include "Cover.h"
class ImageView;
class Label;
class TextView;
class WebView;

// What the two notice pop-ups share: the parts, the cover, showing on the key window,
// closing by the close button, and the web view's "eventComplete" messages.
class NoticePopupView : public QWidget, public ScriptMessageHandler, public WebUIDelegate
{
    Q_OBJECT
public:
    ~NoticePopupView() override;

    // Puts the cover and the notice onto the key window (nothing without one). The notice
    // stays centred on the window at the window's scale and orientation as it changes size.
    void show();
    // Removes them, on the main queue.
    void dissmiss();

    bool isLandscape() const { return m_landscape; }
    Cover *coverView() const { return m_coverView; }
    Button *closeBtn() const { return m_closeBtn; }
    ImageView *backBg() const { return m_backBg; }
    Label *titleLabel() const { return m_titleLabel; }
    WebView *wkWebView() const { return m_wkWebView; }
    TextView *textView() const { return m_textView; }
    TextView *keyTextView() const { return m_keyTextView; }

    // A page message: "openurl" opens its link when that is an http or https address.
    void userContentController(UserContentController *controller, const ScriptMessage &message) override;
    void webViewRunJavaScriptConfirmPanelWithMessage(WebView *, const QString &,
                                                     std::function<void(bool)> completionHandler) override;
    void webViewRunJavaScriptTextInputPanelWithPrompt(WebView *, const QString &, const QString &,
                                                      std::function<void(std::optional<QString>)> completionHandler) override;

protected:
    // landscapeSize and portraitSize are the notice's size in design units.
    NoticePopupView(QSize landscapeSize, QSize portraitSize);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Places the parts for m_landscape, at the scale of the moment.
    virtual void layoutParts() = 0;
    // Makes the web view (added last) and the common parts; subclasses add theirs in order.
    void makeWebView(const QColor &background);
    QRect frame(double x, double y, double width, double height) const;
    TextView *makeTextView(const QColor &color, const QFont &font);

    bool m_landscape;
    QSize m_landscapeSize;
    QSize m_portraitSize;
    QSize m_designSize;
    QPointer<Cover> m_coverView;
    Button *m_closeBtn = nullptr;
    ImageView *m_backBg = nullptr;
    Label *m_titleLabel = nullptr;
    WebView *m_wkWebView = nullptr;
    TextView *m_textView = nullptr;
    TextView *m_keyTextView = nullptr;
};
