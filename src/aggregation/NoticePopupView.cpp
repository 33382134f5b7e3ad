#include "NoticePopupView.h"

#include "Application.h"
#include "Button.h"
#include "Cover.h"
#include "Dispatch.h"
#include "ImageView.h"
#include "Json.h"
#include "Label.h"
#include "Log.h"
#include "NVJHFunDataFormat.h"
#include "NVScale.h"
#include "Screen.h"
#include "UserContentController.h"
#include "TextView.h"
#include "Value.h"
#include "WebView.h"
#include "Window.h"

#include <QTextDocument>


NoticePopupView::NoticePopupView(QSize landscapeSize, QSize portraitSize)
    : m_landscape(Screen::main().isLandscape())
    , m_landscapeSize(landscapeSize)
    , m_portraitSize(portraitSize)
    , m_designSize(m_landscape ? landscapeSize : portraitSize)
{
    setGeometry(QRect());
}

NoticePopupView::~NoticePopupView()
{
    if (m_wkWebView) {
        m_wkWebView->userContentController()->removeScriptMessageHandlerForName(QStringLiteral("eventComplete"));
        m_wkWebView->setUIDelegate(nullptr);
    }
}

QRect NoticePopupView::frame(double x, double y, double width, double height) const
{
    return NVScaleFrame(m_landscape, x, y, width, height);
}

TextView *NoticePopupView::makeTextView(const QColor &color, const QFont &font)
{
    auto *view = new TextView(this);
    view->setFont(font);
    view->setTextColor(color);
    // Room between the text and the panel's inner border.
    view->document()->setDocumentMargin(m_landscape ? NVScaleLandscape(8) : NVScalePortrait(8));
    return view;
}

void NoticePopupView::makeWebView(const QColor &background)
{
    auto *controller = new UserContentController;
    controller->addScriptMessageHandler(this, QStringLiteral("eventComplete"));
    m_wkWebView = new WebView(controller, this);
    m_wkWebView->setUIDelegate(this);
    m_wkWebView->setBackgroundColor(background);
    m_wkWebView->setGeometry(QRect());
}

void NoticePopupView::show()
{
    Window *window = Window::keyWindow();
    if (!window)
        return;
    m_coverView = new Cover(window, 0.3, Cover::BlurStyle::Dark, 0.5);
    setParent(window);
    window->installEventFilter(this);
    const QRect scaled = frame(0, 0, m_designSize.width(), m_designSize.height());
    QRect box(QPoint(0, 0), scaled.size());
    box.moveCenter(window->rect().center());
    setGeometry(box);
    QWidget::show();
    raise();
}

bool NoticePopupView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == parentWidget()) {
        const QRect window = parentWidget()->rect();
        m_landscape = window.width() > window.height();
        m_designSize = m_landscape ? m_landscapeSize : m_portraitSize;
        layoutParts();
        QRect box(QPoint(0, 0), frame(0, 0, m_designSize.width(), m_designSize.height()).size());
        box.moveCenter(window.center());
        setGeometry(box);
    }
    return QWidget::eventFilter(watched, event);
}

void NoticePopupView::dissmiss()
{
    QPointer<NoticePopupView> self(this);
    Dispatch::mainAsync([self] {
        if (!self)
            return;
        delete self->m_coverView;
        self->hide();
        self->deleteLater();
    });
}

void NoticePopupView::userContentController(UserContentController *, const ScriptMessage &message)
{
    if (message.name != QLatin1String("eventComplete"))
        return;
    const QJsonValue body = message.body.isObject()
                                ? message.body
                                : NVJHFunDataFormat::dictionaryWithJsonString(Value::text(message.body));
    if (Value::text(Value::member(body, QStringLiteral("action"))) != QLatin1String("openurl"))
        return;
    // data is a JSON text; an object sent as it is is taken as well.
    QJsonValue data = Value::member(body, QStringLiteral("data"));
    if (data.isString())
        data = NVJHFunDataFormat::dictionaryWithJsonString(data.toString());
    Application::sharedApplication().openServerURL(RawURL(Value::text(Value::member(data, QStringLiteral("link")))));
}

void NoticePopupView::webViewRunJavaScriptConfirmPanelWithMessage(WebView *, const QString &,
                                                                  std::function<void(bool)> completionHandler)
{
    completionHandler(true);
}

void NoticePopupView::webViewRunJavaScriptTextInputPanelWithPrompt(
    WebView *, const QString &, const QString &, std::function<void(std::optional<QString>)> completionHandler)
{
    completionHandler(std::nullopt);
}
