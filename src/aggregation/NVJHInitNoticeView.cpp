#include "NVJHInitNoticeView.h"

#include "Application.h"
#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NVJHFunDataFormat.h"
#include "UrlSession.h"
#include "TextView.h"
#include "Value.h"
#include "WebAddress.h"
#include "WebView.h"


namespace {
const QColor kTextColor(130, 89, 73);
const QColor kKeyTextColor(152, 113, 91);
const QColor kLinkColor(33, 175, 215);
// The field inside the inner border drawn in the art, in the art's own 400 x 360 units.
const QRectF kArtField(19.5, 45.5, 361, 303);
constexpr double kArtWidth = 400;
constexpr double kArtHeight = 360;
// Room above the texts' first line, so it stands as far under the border as the border under
// the band.
constexpr double kTextTop = 14;
// Room beside the texts' lines inside their frames: the frames start at the border, so a
// full line keeps clear of it by as much as the other notices' lines keep from theirs.
constexpr double kTextSide = 19;
// Room between a page box and the border around it.
constexpr double kPageInset = 4;
} // namespace

NVJHInitNoticeView::NVJHInitNoticeView()
    : NoticePopupView(QSize(400, 320), QSize(360, 360))
{
    m_textSide = kTextSide;
    drawIt();
}

void NVJHInitNoticeView::drawIt()
{
    m_backBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bg_init"), this);
    m_backBg->setUserInteractionEnabled(true);
    m_closeBtn = new Button(this);
    m_closeBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/portrait/bg_sure"));
    connect(m_closeBtn, &QAbstractButton::clicked, this, [this] { dissmiss(); });
    m_titleLabel = new Label(this);
    m_titleLabel->setNumberOfLines(0);
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setFont(Font::systemFontOfSize(20, QFont::Bold));
    m_textView = makeTextView(kTextColor, Font::systemFontOfSize(16));
    m_keyTextView = makeTextView(kKeyTextColor, Font::systemFontOfSize(16));
    m_keyTextView->setScrollEnabled(false);
    connect(m_keyTextView, &TextView::linkTapped, this, [this] { linkTapped(); });
    // The page stands on the panel's own paper colour.
    makeWebView(QColor(0xfb, 0xf1, 0xdf));
    layoutParts();
}

void NVJHInitNoticeView::layoutParts()
{
    const double width = m_landscape ? 400 : 360;
    // The art is drawn at its own height in both orientations, so its band and border keep one
    // depth; a shorter panel shows it cut above its foot.
    const double artHeight = kArtHeight;
    const double bodyTop = m_landscape ? 40 : 42;
    const double bodyHeight = (m_landscape ? 215 : 255) - m_shrink;
    // The art's foot: its lower corners under the inner border's.
    placeBackdrop(width, artHeight, 30);
    scaleTexts(20, 16, kTextTop);
    m_closeBtn->setGeometry(frame((width - 150) / 2, bodyTop + bodyHeight + (m_landscape ? 5 : 3), 150, 35));
    m_titleLabel->setGeometry(frame(0, 5, width, 25));
    // The texts keep their own margin inside the border; a page paints its own box, which
    // spans the field the border draws, clear of the border, down to where the texts end.
    for (QWidget *body : {static_cast<QWidget *>(m_textView), static_cast<QWidget *>(m_keyTextView)})
        body->setGeometry(frame(20, bodyTop, width - 40, bodyHeight));
    const double fieldLeft = kArtField.left() * width / kArtWidth + kPageInset;
    const double fieldRight = kArtField.right() * width / kArtWidth - kPageInset;
    const double pageTop = qMax(bodyTop, kArtField.top() * artHeight / kArtHeight + kPageInset);
    m_wkWebView->setGeometry(frame(fieldLeft, pageTop, fieldRight - fieldLeft, bodyTop + bodyHeight - pageTop));
}

void NVJHInitNoticeView::binData(const QJsonObject &reply)
{
    const QJsonValue notice = Value::member(reply.value(QStringLiteral("data")), QStringLiteral("notice_data"));
    const QString url = Value::text(Value::member(notice, QStringLiteral("notice_url")));
    const QString title = Value::text(Value::member(notice, QStringLiteral("notice_title")));
    const QString type = Value::text(Value::member(notice, QStringLiteral("notice_type")));
    const QString content = Value::text(Value::member(notice, QStringLiteral("notice_content")));

    m_titleLabel->setText(title);
    m_hasBody = true;
    m_textView->hide();
    m_wkWebView->hide();
    m_keyTextView->hide();

    if (type == QLatin1String("1")) {
        m_textView->show();
        m_textView->setText(content);
    } else if (type == QLatin1String("2")) {
        if (WebAddress::admits(QUrl(url))) {
            m_wkWebView->show();
            m_wkWebView->loadServerRequest(UrlRequest{QUrl(url)});
        } else if (!Value::isBlank(content)) {
            // A page address that is not a web page shows no empty box: the notice's text, when it has one.
            m_textView->show();
            m_textView->setText(content);
        } else {
            m_hasBody = false;
        }
    } else if (type == QLatin1String("3")) {
        m_keyTextView->show();
        const QJsonValue link = NVJHFunDataFormat::dictionaryWithJsonString(url);
        const QString sentence = Value::text(Value::member(link, QStringLiteral("content")));
        m_contentStr = Value::text(Value::member(link, QStringLiteral("url_content")));
        m_contentUrl = Value::text(Value::member(link, QStringLiteral("url")));
        const QString whole = sentence + m_contentStr;
        m_keyTextView->setText(whole);
        // The link covers the first occurrence of the call to action.
        if (!m_contentStr.isEmpty())
            m_keyTextView->setLinkRange(int(whole.indexOf(m_contentStr)), int(m_contentStr.size()), kLinkColor);
    }
    relayout();
}

void NVJHInitNoticeView::linkTapped()
{
    Application::sharedApplication().openServerURL(RawURL(m_contentUrl));
}
