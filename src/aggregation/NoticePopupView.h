#pragma once

#include "RateLimiter.h"
#include "ScriptMessageHandler.h"
#include "WebNavigationDelegate.h"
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
// closing by the close button, and the web view's "eventComplete" messages. The panel is as
// high as its body's content asks, up to its full design size.
class NoticePopupView : public QWidget, public ScriptMessageHandler, public WebUIDelegate, public WebNavigationDelegate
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

    // A page message: "openurl" opens its link when that is an http or https address, one in
    // OpenInterval at most and OpensPerShow in all each time the notice is shown (a page may
    // post without a click, in a loop, for as long as it is shown).
    void userContentController(UserContentController *controller, const ScriptMessage &message) override;
    void webViewRunJavaScriptConfirmPanelWithMessage(WebView *, const QString &,
                                                     std::function<void(bool)> completionHandler) override;
    void webViewRunJavaScriptTextInputPanelWithPrompt(WebView *, const QString &, const QString &,
                                                      std::function<void(std::optional<QString>)> completionHandler) override;
    // A loaded page: the panel takes the page's height.
    void webViewDidFinishNavigation(WebView *view) override;

    static constexpr qint64 OpenIntervalMs = 2000;
    static constexpr int OpensPerShow = 5;

protected:
    // landscapeSize and portraitSize are the notice's size in design units.
    NoticePopupView(QSize landscapeSize, QSize portraitSize);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Places the parts for m_landscape, at the scale of the moment, the body and what lies
    // below it raised by m_shrink design units.
    virtual void layoutParts() = 0;
    // Fits the panel to the shown body's content and centres it on its window; after the
    // body's content changes.
    void relayout();
    // Makes the web view (added last) and the common parts; subclasses add theirs in order.
    void makeWebView(const QColor &background);
    QRect frame(double x, double y, double width, double height) const;
    // Lays m_backBg out for a panel of the given design width that is fullHeight high at
    // most: the art keeps its full size, cut to the panel's height from the top down to its
    // last footHeight units, which are shown under that, so its title band and corners keep
    // their shape however short the panel is.
    void placeBackdrop(double width, double fullHeight, double footHeight);
    TextView *makeTextView(const QColor &color, const QFont &font);
    // Sizes the title and the bodies (the texts and the page) in design units at the scale of
    // the moment, so they grow with the panel they stand in; the texts keep 8 units of room
    // inside their frames, topRoom above their first line.
    void scaleTexts(double titleSize, double bodySize, double topRoom = 8);
    double scaled(double units) const;

    bool m_landscape;
    QSize m_landscapeSize;
    QSize m_portraitSize;
    QSize m_designSize;
    // How much shorter than its full design height the panel is, in design units.
    double m_shrink = 0;
    // The least room beside the texts' lines inside their frames, in design units.
    double m_textSide = 12;
    QPointer<Cover> m_coverView;
    Button *m_closeBtn = nullptr;
    ImageView *m_backBg = nullptr;
    Label *m_titleLabel = nullptr;
    WebView *m_wkWebView = nullptr;
    TextView *m_textView = nullptr;
    TextView *m_keyTextView = nullptr;

private:
    // The top of the art (holding m_backBg) and its foot.
    QWidget *m_backTop = nullptr;
    QWidget *m_backFoot = nullptr;
    ImageView *m_footArt = nullptr;
    // Sets the texts' side margins for their widths now (TextGrid).
    void fitTexts();
    // The design height the shown body's content takes at its width now; 0 while unknown.
    double bodyContentHeight() const;
    void measurePage();

    // The loaded page's height in the view's pixels; 0 until known.
    double m_pageHeight = 0;
    RateLimiter m_pageOpens;
    // The addresses opened since the notice was last shown, and whether the rest are told dropped.
    int m_opensSinceShown = 0;
    bool m_opensSpentTold = false;
};
