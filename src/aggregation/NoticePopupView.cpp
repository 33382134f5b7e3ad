#include "NoticePopupView.h"

#include "Application.h"
#include "Button.h"
#include "Cover.h"
#include "Dispatch.h"
#include "ImageView.h"
#include "Json.h"
#include "KeyFocus.h"
#include "Label.h"
#include "Log.h"
#include "NVJHFunDataFormat.h"
#include "NVScale.h"
#include "Screen.h"
#include "UserContentController.h"
#include "TextGrid.h"
#include "TextView.h"
#include "Value.h"
#include "WebView.h"
#include "Window.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <utility>

namespace {
// A text whose longest line falls short of its column (lines broken before whole words) is
// moved to the middle of the column, so it stands as far from the rule on the right as on the
// left. The column narrows to the longest line, so no line breaks anew.
void centreLines(QTextDocument *document)
{
    document->size();
    QTextFrameFormat frame = document->rootFrame()->frameFormat();
    const double column = document->textWidth() - frame.leftMargin() - frame.rightMargin();
    double widest = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            widest = qMax(widest, layout->lineAt(i).naturalTextWidth());
    }
    // Half a pixel of the spare stays on each side against rounding.
    const double side = (column - widest) / 2 - 0.5;
    if (widest <= 0 || side < 1)
        return;
    frame.setLeftMargin(frame.leftMargin() + side);
    frame.setRightMargin(frame.rightMargin() + side);
    document->rootFrame()->setFrameFormat(frame);
}
} // namespace


NoticePopupView::NoticePopupView(QSize landscapeSize, QSize portraitSize)
    : m_landscape(Screen::main().isLandscape())
    , m_landscapeSize(landscapeSize)
    , m_portraitSize(portraitSize)
    , m_designSize(m_landscape ? landscapeSize : portraitSize)
    , m_pageOpens(1, OpenIntervalMs, [](qint64 dropped) {
        qCInfo(lcCore) << "notice page:" << dropped << "more requests to open an address outside dropped";
    })
{
    setGeometry(QRect());
}

NoticePopupView::~NoticePopupView()
{
    if (m_wkWebView) {
        m_wkWebView->userContentController()->removeScriptMessageHandlerForName(QStringLiteral("eventComplete"));
        m_wkWebView->setUIDelegate(nullptr);
        m_wkWebView->setNavigationDelegate(nullptr);
        // Gone before this view stops being one: a page answers its pending scripts as it is
        // destroyed, and the measuring answer must find this view whole and without a page.
        WebView *view = m_wkWebView;
        m_wkWebView = nullptr;
        delete view;
    }
}

QRect NoticePopupView::frame(double x, double y, double width, double height) const
{
    return NVScaleFrame(m_landscape, x, y, width, height);
}

void NoticePopupView::placeBackdrop(double width, double fullHeight, double footHeight)
{
    if (!m_backTop) {
        m_backTop = new QWidget(this);
        m_backFoot = new QWidget(this);
        m_backFoot->lower();
        m_backTop->lower();
        m_backBg->setParent(m_backTop);
        m_backBg->show();
        m_footArt = new ImageView(m_backFoot);
        m_footArt->setUserInteractionEnabled(true);
    }
    const double height = m_designSize.height();
    m_backTop->setGeometry(frame(0, 0, width, height - footHeight));
    m_backBg->setGeometry(frame(0, 0, width, fullHeight));
    m_backFoot->setGeometry(frame(0, height - footHeight, width, footHeight));
    m_footArt->setImageName(m_backBg->imageName());
    m_footArt->setGeometry(frame(0, footHeight - fullHeight, width, fullHeight));
}

TextView *NoticePopupView::makeTextView(const QColor &color, const QFont &font)
{
    auto *view = new TextView(this);
    view->setFont(font);
    view->setTextColor(color);
    return view;
}

double NoticePopupView::scaled(double units) const
{
    return m_landscape ? NVScaleLandscape(units) : NVScalePortrait(units);
}

void NoticePopupView::scaleTexts(double titleSize, double bodySize, double topRoom)
{
    QFont title = m_titleLabel->font();
    title.setPixelSize(qMax(1, qRound(scaled(titleSize))));
    m_titleLabel->setFont(title);
    for (TextView *body : {m_textView, m_keyTextView}) {
        QFont font = body->font();
        font.setPixelSize(qMax(1, qRound(scaled(bodySize))));
        body->setFont(font);
        // Room between the text and the panel's inner border.
        body->document()->setDocumentMargin(scaled(8));
        if (topRoom != 8) {
            QTextFrameFormat frame = body->document()->rootFrame()->frameFormat();
            frame.setTopMargin(scaled(topRoom));
            body->document()->rootFrame()->setFrameFormat(frame);
        }
    }
    // A page's own pixels are the panel's design units too.
    if (m_wkWebView)
        m_wkWebView->setPageZoom(scaled(1));
}

void NoticePopupView::makeWebView(const QColor &background)
{
    auto *controller = new UserContentController;
    controller->addScriptMessageHandler(this, QStringLiteral("eventComplete"));
    m_wkWebView = new WebView(controller, this);
    m_wkWebView->setUIDelegate(this);
    m_wkWebView->setNavigationDelegate(this);
    m_wkWebView->setBackgroundColor(background);
    m_wkWebView->setGeometry(QRect());
}

void NoticePopupView::show()
{
    Window *window = Window::keyWindow();
    if (!window)
        return;
    m_coverView = new Cover(window, 0.3, Cover::BlurStyle::Dark, 0.5);
    m_opensSinceShown = 0;
    m_opensSpentTold = false;
    setParent(window);
    window->installEventFilter(this);
    // Its one button closes it: Esc and Enter do the same.
    KeyFocus::setBackButton(this, m_closeBtn);
    KeyFocus::setDefaultButton(this, m_closeBtn);
    relayout();
    QWidget::show();
    raise();
}

bool NoticePopupView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == parentWidget()) {
        const QRect window = parentWidget()->rect();
        m_landscape = window.width() > window.height();
        relayout();
        // The page flows again at its new width.
        if (m_pageHeight > 0)
            measurePage();
    }
    return QWidget::eventFilter(watched, event);
}

void NoticePopupView::relayout()
{
    const QSize full = m_landscape ? m_landscapeSize : m_portraitSize;
    m_designSize = full;
    m_shrink = 0;
    layoutParts();
    // The body's full height is what it has at the panel's full size.
    QWidget *body = nullptr;
    for (QWidget *part : {static_cast<QWidget *>(m_textView), static_cast<QWidget *>(m_keyTextView),
                          static_cast<QWidget *>(m_wkWebView)}) {
        if (part && !part->isHidden())
            body = part;
    }
    fitTexts();
    const double scale = scaled(1);
    const double content = bodyContentHeight();
    if (body && content > 0 && scale > 0) {
        const double fullBody = body->height() / scale;
        // A short text stands in a panel as short as it is, its button close under it; only a
        // body with next to nothing in it keeps a line's room.
        const double leastBody = qMin(fullBody, 16.0);
        // A little slack keeps rounding from giving the last line a scroll bar.
        m_shrink = qMax(0.0, fullBody - qBound(leastBody, content + 2, fullBody));
        if (m_shrink > 0) {
            m_designSize.setHeight(qRound(full.height() - m_shrink));
            layoutParts();
            fitTexts();
        }
    }
    if (!parentWidget())
        return;
    QRect box(QPoint(0, 0), frame(0, 0, m_designSize.width(), m_designSize.height()).size());
    box.moveCenter(parentWidget()->rect().center());
    setGeometry(box);
}

void NoticePopupView::fitTexts()
{
    // The texts keep to a grid of whole characters inside their margin, so full lines of
    // Chinese end on one right margin, and paragraphs that even out without visible stretch
    // are justified.
    for (TextView *text : {m_textView, m_keyTextView}) {
        if (!text)
            continue;
        const double width = text->width() - 2 * text->frameWidth();
        TextGrid::fit(text->document(), width, scaled(m_textSide));
        text->document()->setTextWidth(width);
        TextGrid::evenParagraphs(text->document());
        centreLines(text->document());
    }
}

double NoticePopupView::bodyContentHeight() const
{
    const double scale = scaled(1);
    if (scale <= 0)
        return 0;
    if (m_wkWebView && !m_wkWebView->isHidden())
        return m_pageHeight / scale;
    for (TextView *text : {m_textView, m_keyTextView}) {
        if (!text || text->isHidden())
            continue;
        // The document as the view lays it out at its width (the view's frame aside).
        QTextDocument *document = text->document();
        document->setTextWidth(text->width() - 2 * text->frameWidth());
        return document->size().height() / scale;
    }
    return 0;
}

void NoticePopupView::webViewDidFinishNavigation(WebView *)
{
    measurePage();
}

void NoticePopupView::measurePage()
{
    if (!m_wkWebView)
        return;
    QPointer<NoticePopupView> self(this);
    // The page's height in its pixels: the root's, which holds the last paragraph's margin where
    // it collapses through the body's; a root as tall as the view (a page that fills it) says
    // nothing of its content, and the body's bottom with its margin is taken instead.
    m_wkWebView->evaluateJavaScript(
        QStringLiteral("(function(){var b=document.body;if(!b)return 0;"
                       "var body=b.getBoundingClientRect().bottom+window.scrollY+"
                       "parseFloat(getComputedStyle(b).marginBottom||0);"
                       "var root=document.documentElement.getBoundingClientRect().height;"
                       "if(Math.abs(root-window.innerHeight)<1)return Math.ceil(body);"
                       "return Math.ceil(Math.max(root,body));})()"),
        [self](const QVariant &result) {
            if (!self || !self->m_wkWebView)
                return;
            // The page's pixels, zoomed, are the view's.
            const double height = result.toDouble() * self->m_wkWebView->pageZoom();
            if (height <= 0 || qFuzzyCompare(height, self->m_pageHeight))
                return;
            self->m_pageHeight = height;
            self->relayout();
        });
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
    const RawURL link(Value::text(Value::member(data, QStringLiteral("link"))));
    if (m_opensSinceShown >= OpensPerShow) {
        if (!std::exchange(m_opensSpentTold, true))
            qCInfo(lcCore) << "notice page: opened" << OpensPerShow << "addresses; further requests dropped while it is shown";
        return;
    }
    if (m_pageOpens.admit()) {
        ++m_opensSinceShown;
        Application::sharedApplication().openServerURL(link);
    }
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
