/*
 * Builds the account page of the user centre and keeps it in step with the server's reply. _initUI
 * creates the widgets once with placeholder values, loadData stores the reply in m_dic, and
 * setUpUI copies that into the widgets and calls layoutCards, which can be run again at any time
 * to place them. Taps push further pages or open a form over a shared dim cover; the forms report
 * back through callbacks that update the bound and verified states. Callbacks that may outlive the
 * page hold it by weak pointer.
 */
#include "TJSuUserVC.h"

#include "AlertController.h"
#include "Application.h"
#include "Button.h"
#include "Cover.h"
#include "Dispatch.h"
#include "EdgeFade.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "NavigationBar.h"
#include "NavigationItem.h"
#include "NavigationController.h"
#include "NetWorkManager.h"
#include "Pasteboard.h"
#include "PointScale.h"
#include "ScrollView.h"
#include "ShareVale.h"
#include "SystemColor.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJLoginRzView.h"
#include "TJLoginWebView.h"
#include "TJPalette.h"
#include "TJSuBangView.h"
#include "TJSuBillVC.h"
#include "TJSuCouponVC.h"
#include "TJSuForgetView.h"
#include "TJSuJieView.h"
#include "TJSuLook.h"
#include "TJSuOrderVC.h"
#include "TJSuPhoneForm.h"
#include "TJSuPtbVC.h"
#include "TJSuSubNameVC.h"
#include "TJSuWebVC.h"
#include "TJUserMsgVC.h"
#include "TabBarController.h"
#include "TamHelperBtn.h"
#include "TamMessage.h"
#include "UIColorPymExtention.h"
#include "UIImageViewTJExtension.h"
#include "UIViewExtension.h"
#include "Value.h"
#include "View.h"
#include "ViewFromXib.h"

namespace {

const QColor kHeader = UIColorPymExtention::colorWithHexString(QStringLiteral("#6036E7"));
const QColor kText(0x33, 0x33, 0x33);
constexpr double kMargin = 15;
// The cards stand as far in from the page as the centre's other pages keep theirs (top-up, guides).
constexpr double kCardMargin = 12;
// Shared by the account and settings cards, whose heights are multiples of it: four rows give 192
// points.
constexpr double kRowHeight = 48;
// Where the header colour ends, half-way down the account card.
constexpr double kHeadBottom = 150;

// The values are button tags and must stay consecutive from GameBox: layoutCards subtracts GameBox
// from a tag to get the column, so Messages, 11, lands in column 1.
enum Shortcut { GameBox = 10, Messages = 11, SmartService = 12, Reservations = 13 };

QString sdkImage(const char *name)
{
    return NSStringURLEncode::getImagePath(QString::fromLatin1(name));
}

Label *label(QWidget *parent, const QString &text, double size, const QColor &color,
             Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, QFont::Weight weight = QFont::Normal)
{
    auto *l = new Label(text, parent);
    l->setFont(Font::systemFontOfSize(size, weight));
    l->setTextColor(color);
    l->setAlignment(alignment);
    return l;
}

View *card(QWidget *parent)
{
    auto *v = new View(parent);
    v->setBackgroundColor(Qt::white);
    return v;
}

// A transparent button over an area that leads somewhere; named for screen readers.
Button *tapArea(QWidget *parent, const QString &name)
{
    auto *b = new Button(parent);
    b->setAccessibleName(name);
    return b;
}

using Row = TJSuUserVC::Row;

// Makes the four widgets of one row as siblings under the card. They have no frames yet; placeRow
// gives them theirs on each layout.
Row row(QWidget *parent, const QString &title, const QString &value, const QString &name)
{
    Row r;
    r.title = label(parent, title, 15, kText);
    r.value = label(parent, value, 14, TJPalette::secondaryText, Qt::AlignRight | Qt::AlignVCenter);
    // A row that leads to a page or a form ends on a chevron that points on; the drop-down
    // arrow stays with the menus.
    r.arrow = new ImageView(sdkImage("tj_uc_chevron"), parent);
    r.tap = tapArea(parent, name);
    return r;
}

// Places a row whose top is y, in points. On a card 351 wide the value runs from 151 to 315, and
// the chevron from 321 to 336, which leaves the same 15-point margin on the right as the title has
// on the left.
void placeRow(const PointScale::Frames &at, const Row &r, double width, double y)
{
    at(r.title, QRectF(kMargin, y, 120, kRowHeight));
    at(r.value, QRectF(width - 200, y, 200 - 36, kRowHeight));
    at(r.arrow, QRectF(width - 30, y + (kRowHeight - 15) / 2, 15, 15));
    at(r.tap, QRectF(0, y, width, kRowHeight));
    // The button covers the whole row and must lie on top, so that a click on the title or value
    // reaches it.
    r.tap->raise();
}

// Reads one field of the "uinfo" object in the last good reply. Before the first reply there is no
// such object, and callers such as doCopy test for the empty text.
QString uinfoText(const QJsonObject &dic, const char *key)
{
    return Value::text(Value::member(dic.value(QStringLiteral("uinfo")), QString::fromLatin1(key)));
}

} // namespace

TJSuUserVC::TJSuUserVC(QObject *parent)
    : ViewController(parent)
{
}

void TJSuUserVC::viewDidLoad()
{
    ViewController::viewDidLoad();
    _initUI();
}

void TJSuUserVC::_initUI()
{
    auto *page = qobject_cast<View *>(view());
    page->setBackgroundColor(TJSuLook::pageBackground);
    m_scrollView = new ScrollView(page);
    m_scrollView->setAlwaysBounceVertical(true);
    m_scrollView->setShowsScrollIndicator(true);
    m_footFade = new EdgeFade(page->backgroundColor(), page);
    QWidget *content = m_scrollView->contentView();

    // The page heads itself as the centre's other pages are headed by their bars: a white bar
    // with the black title and the dark back arrow over a hairline; the header colour stands
    // under it, behind the account card.
    m_onePic = new ImageView(content);
    // No picture is set: this image view serves as a band of colour. It is created before the
    // account card, and Qt stacks later siblings higher, so the card covers part of it.
    m_onePic->setBackgroundColor(kHeader);
    auto *bar = card(content);
    // Widgets without a member are found again by object name in layoutCards. A name changed here
    // but not there leaves the widget without a frame, and no error tells of it.
    bar->setObjectName(QStringLiteral("bar"));
    auto *rule = new View(content);
    rule->setObjectName(QStringLiteral("rule"));
    rule->setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    m_closeBtn = new Button(content);
    m_closeBtn->setImage(QStringLiteral("TJSDK.bundle/TJ_nav_back"));
    m_closeBtn->setAccessibleName(QStringLiteral("关闭"));
    connect(m_closeBtn, &Button::clicked, this, &TJSuUserVC::goBack);
    auto *heading = label(content, QStringLiteral("个人中心"), 18, Qt::black, Qt::AlignCenter, QFont::Medium);
    heading->setObjectName(QStringLiteral("heading"));

    // Header card: avatar, names, badges, balances.
    m_userView = card(content);
    m_iconView = new ImageView(sdkImage("tj_noPic"), m_userView);
    m_iconView->setClipsToBounds(true);
    m_nickL = label(m_userView, QStringLiteral("昵称"), 17, kText, Qt::AlignLeft | Qt::AlignVCenter, QFont::Medium);
    m_nameL = label(m_userView, QStringLiteral("账号："), 13, TJPalette::secondaryText);
    m_copyBtn = new Button(m_userView);
    m_copyBtn->setTitle(QStringLiteral("复制"));
    m_copyBtn->setTitleColor(kHeader);
    m_copyBtn->setFont(Font::systemFontOfSize(12));
    m_copyBtn->setBorder(1, kHeader);
    connect(m_copyBtn, &Button::clicked, this, &TJSuUserVC::doCopy);
    m_vipPic = new ImageView(m_userView);
    // Stays hidden until a reply brings a picture address for it.
    m_vipPic->hide();
    m_payPic = new ImageView(m_userView);
    m_payPic->setTapAction([this] { goToWebVc(); });
    m_payPic->setAccessibleName(QStringLiteral("用户头衔等级说明"));

    // Each entry ties a label member to its caption and to the method its tap runs. The order
    // counts: layoutCards lists the same three labels in the same order and gives the top-up badge
    // to entry 0.
    const struct {
        Label **value;
        const char *caption;
        void (TJSuUserVC::*action)();
    } balances[] = {{&m_ptbL, "平台币", &TJSuUserVC::goToPtbVc},
                    {&m_djqL, "代金券", &TJSuUserVC::goToBillVc},
                    {&m_xinL, "星币", &TJSuUserVC::goToStarsVc}};
    for (int i = 0; i < 3; ++i) {
        *balances[i].value = label(m_userView, QStringLiteral("0"), 17, kText, Qt::AlignCenter, QFont::Medium);
        auto *caption = label(m_userView, QString::fromUtf8(balances[i].caption), 12, TJPalette::secondaryText, Qt::AlignCenter);
        caption->setObjectName(QStringLiteral("balance%1").arg(i));
        Button *tap = tapArea(m_userView, QString::fromUtf8(balances[i].caption));
        tap->setObjectName(QStringLiteral("balanceTap%1").arg(i));
        // The tap area carries the connection, not the label, so the figure and its caption react
        // as one target.
        connect(tap, &Button::clicked, this, balances[i].action);
    }
    m_topUpBtn = new Button(m_userView);
    m_topUpBtn->setTitle(QStringLiteral("充值"));
    m_topUpBtn->setTitleColor(Qt::white);
    m_topUpBtn->setFont(Font::systemFontOfSize(12));
    m_topUpBtn->setBackgroundColor(kHeader);
    m_topUpBtn->setClipsToBounds(true);
    connect(m_topUpBtn, &Button::clicked, this, &TJSuUserVC::goToPtbTopUp);

    // Coupon card.
    m_couponView = card(content);
    auto *couponTitle = label(m_couponView, QStringLiteral("我的抵扣券"), 15, kText);
    couponTitle->setObjectName(QStringLiteral("couponTitle"));
    m_couponMoneyL = label(m_couponView, QStringLiteral("￥0"), 20, TJPalette::purple,
                           Qt::AlignRight | Qt::AlignVCenter, QFont::Medium);
    m_couponNumL = label(m_couponView, QStringLiteral("共0张"), 12, TJPalette::secondaryText, Qt::AlignRight | Qt::AlignVCenter);
    Button *couponTap = tapArea(m_couponView, QStringLiteral("我的抵扣券"));
    couponTap->setObjectName(QStringLiteral("couponTap"));
    connect(couponTap, &Button::clicked, this, &TJSuUserVC::goToCouponVc);

    // The four shortcuts, tagged 10 to 13.
    m_btnsView = card(content);
    const struct {
        int tag;
        const char *title;
        const char *image;
    } shortcuts[] = {{GameBox, "游戏盒子", "tj_uc_box"},
                     {Messages, "消息中心", "tj_uc_msg"},
                     {SmartService, "智能客服", "tj_uc_service"},
                     {Reservations, "我的预约", "tj_uc_order"}};
    for (const auto &s : shortcuts) {
        auto *b = new Button(m_btnsView);
        // The buttons have no members; this tag is what gives each its column in layoutCards, its
        // action in goToOtherVC and its identity in shortcut().
        b->setProperty("tag", s.tag);
        b->setTitle(QString::fromUtf8(s.title));
        b->setTitleColor(kText);
        b->setFont(Font::systemFontOfSize(12));
        b->setImage(sdkImage(s.image));
    }
    // A child of the same card as the shortcuts, but a Label, so the loops that cast the card's
    // children to Button pass over it.
    m_msgNumL = label(m_btnsView, QString(), 10, Qt::white, Qt::AlignCenter);
    m_msgNumL->setBackgroundColor(QColor(0xf5, 0x3d, 0x3d));
    m_msgNumL->setClipsToBounds(true);
    m_msgNumL->hide();

    // Account information card.
    m_infoView = card(content);
    const Row subRow = row(m_infoView, QStringLiteral("小号管理"), QString(), QStringLiteral("小号管理"));
    const Row phoneRow = row(m_infoView, QStringLiteral("手机绑定"), QStringLiteral("去绑定"), QStringLiteral("手机绑定"));
    const Row rzRow = row(m_infoView, QStringLiteral("实名认证"), QStringLiteral("未认证"), QStringLiteral("实名认证"));
    const Row pwdRow = row(m_infoView, QStringLiteral("修改密码"), QString(), QStringLiteral("修改密码"));
    // These members point at labels owned by their rows, so setIsBang and setIsRz can change a
    // row's text without searching for it.
    m_mobileTitleL = phoneRow.title;
    m_mobileL = phoneRow.value;
    m_rzL = rzRow.value;
    connect(subRow.tap, &Button::clicked, this, &TJSuUserVC::goToSubNameVC);
    connect(phoneRow.tap, &Button::clicked, this, &TJSuUserVC::showBangView);
    connect(rzRow.tap, &Button::clicked, this, &TJSuUserVC::goToRz);
    connect(pwdRow.tap, &Button::clicked, this, &TJSuUserVC::showForgetView);
    // The order here is the order on screen, and the card's height follows from the number of
    // rows, so a further row needs no change in layoutCards.
    m_infoRows = {subRow, phoneRow, rzRow, pwdRow};

    // Settings card: two switches and the version.
    m_setView = card(content);
    // The digit in each name is the row number that layoutCards multiplies by the row height.
    label(m_setView, QStringLiteral("自动登录"), 15, kText)->setObjectName(QStringLiteral("set0"));
    label(m_setView, QStringLiteral("显示悬浮窗"), 15, kText)->setObjectName(QStringLiteral("set1"));
    label(m_setView, QStringLiteral("当前版本"), 15, kText)->setObjectName(QStringLiteral("set2"));
    m_autoLoginBtn = new Button(m_setView);
    m_autoLoginBtn->setAccessibleName(QStringLiteral("自动登录"));
    m_suspendStatusBtn = new Button(m_setView);
    m_suspendStatusBtn->setAccessibleName(QStringLiteral("显示悬浮窗"));
    for (Button *b : {m_autoLoginBtn, m_suspendStatusBtn}) {
        // One picture for the normal state and one for the selected state, so setSelected alone
        // turns the switch over.
        b->setImage(sdkImage("tj_uc_switchOff"));
        b->setImage(sdkImage("tj_uc_switchOn"), Button::Selected);
    }
    // The centre opens only while the floating button shows, so its switch starts on.
    m_suspendStatusBtn->setSelected(true);
    connect(m_autoLoginBtn, &Button::clicked, this, &TJSuUserVC::doAutoLoginBtnClick);
    connect(m_suspendStatusBtn, &Button::clicked, this, &TJSuUserVC::doShowOrHideSuspenBtn);
    m_versionL = label(m_setView, TJEndpoints::version(), 14, TJPalette::secondaryText, Qt::AlignRight | Qt::AlignVCenter);

    m_logoutBtn = new Button(content);
    m_logoutBtn->setTitle(QStringLiteral("退出登录"));
    m_logoutBtn->setTitleColor(TJSuLook::quietText);
    m_logoutBtn->setFont(Font::systemFontOfSize(16));
    m_logoutBtn->setBackgroundColor(Qt::white);
    m_logoutBtn->setClipsToBounds(true);
    connect(m_logoutBtn, &Button::clicked, this, &TJSuUserVC::doLogout);

    // The stored setting is the negative one, so it is inverted here and again in
    // doAutoLoginBtnClick.
    m_autoLoginBtn->setSelected(!ShareVale::sharedInstance()->isNotAutoLogin());

    for (QObject *child : m_btnsView->children()) {
        if (auto *b = qobject_cast<Button *>(child)) {
            const int tag = b->property("tag").toInt();
            // The tag is captured by value, because the loop variable is gone by the time of a
            // click.
            connect(b, &Button::clicked, this, [this, tag] { goToOtherVC(tag); });
        }
    }
    // Placeholders are laid out at once; the reply arrives later and setUpUI lays the page out
    // again with the real values.
    layoutCards();
    loadData();
}

void TJSuUserVC::viewWillLayoutSubviews()
{
    layoutCards();
}

// Computes each frame from the current page width and from the texts now in the labels, so it runs
// after a resize and after any text change that alters a width. Nothing carries over from one run
// to the next, which makes repeated calls harmless. Frames are in points; px() turns points into
// pixels and pt() does the reverse, for sizes measured from widgets.
void TJSuUserVC::layoutCards()
{
    // A layout pass can come before _initUI has built anything.
    if (!m_scrollView)
        return;
    // Laid out in points, drawn at the window's point scale.
    QWidget *page = view();
    PointScale::applyToPage(page, PointScale::of(page));
    const PointScale::Frames at(page);
    const double w = at.width();
    m_scrollView->setGeometry(page->rect());
    // The scroll cue runs beside the cards, under the coloured header.
    m_scrollView->setScrollIndicatorInsets(EdgeInsets{at.px(kHeadBottom), 0, at.px(4), 0});
    // Card width: a page of 375 points gives 351, the width used in the examples below.
    const double cw = w - 2 * kCardMargin;
    QWidget *content = m_scrollView->contentView();

    // The bar as tall as the centre's navigation bars, its arrow and title where theirs stand.
    const double barHeight = NavigationBar::defaultHeight();
    if (auto *bar = content->findChild<View *>(QStringLiteral("bar"), Qt::FindDirectChildrenOnly))
        at(bar, QRectF(0, 0, w, barHeight));
    // One pixel expressed in points, so the hairline stays one pixel thick at any scale.
    if (auto *rule = content->findChild<View *>(QStringLiteral("rule"), Qt::FindDirectChildrenOnly))
        at(rule, QRectF(0, barHeight, w, at.pt(1)));
    at(m_onePic, QRectF(0, barHeight, w, kHeadBottom - barHeight));
    at(m_closeBtn, QRectF(0, 0, barHeight, barHeight));
    // Equal insets on both sides keep the title centred on the page, though the back arrow stands
    // on one side alone.
    if (auto *heading = content->findChild<Label *>(QStringLiteral("heading")))
        at(heading, QRectF(60, 0, w - 120, barHeight));

    // y is the top of the next card; each block below places its card at y and then adds the
    // card's height and the gap.
    double y = barHeight + 16;
    at(m_userView, QRectF(kCardMargin, y, cw, 170));
    // On a narrow canvas the avatar gives up room to the account name and its copy button.
    const double icon = qBound(44.0, cw - 185, 60.0);
    // At a card width of 351 the avatar has its full 60 points and the text starts at 87. At 235
    // it shrinks to 50 and the text starts at 77; at 220 the lower bound of 44 holds and the text
    // starts at 71.
    const double textLeft = 15 + icon + 12;
    // Half the lost height is added to the top, so the avatar's middle stays at 45 for any size:
    // 15 + 30 at full size, 23 + 22 at the smallest.
    at(m_iconView, QRectF(15, 15 + (60 - icon) / 2, icon, icon));
    m_iconView->setCornerRadius(at.px(icon / 2));
    at(m_nickL, QRectF(textLeft, 15, cw - textLeft - 15, 24));
    // The label must take its natural size before its width is read; the width is in pixels and is
    // converted for the comparison below.
    m_nameL->sizeToFit();
    const double nameWidth = at.pt(m_nameL->width());
    const double nameRoom = cw - textLeft - 15;
    // The 48 is the 8-point gap plus the 40-point copy button. On a 351-point card the room is
    // 249, so a name of up to 201 points keeps the button beside it.
    if (nameWidth + 48 <= nameRoom) {
        at(m_nameL, QRectF(textLeft, 42, nameWidth, 18));
        at(m_copyBtn, QRectF(textLeft + nameWidth + 8, 42, 40, 18));
    } else {
        // No room for both on one line: the name takes the line, the copy button ends the nickname's.
        at(m_nameL, QRectF(textLeft, 42, qMin(nameWidth, nameRoom), 18));
        // Replaces the frame given above: the nickname gives up 48 points so that the button, now
        // on its line, does not cover the end of it.
        at(m_nickL, QRectF(textLeft, 15, nameRoom - 48, 24));
        at(m_copyBtn, QRectF(cw - 15 - 40, 18, 40, 18));
    }
    // setUpUI sets m_payPicLeft to 60 or 5. With 60 the pay badge starts 55 points in, 3 beyond
    // the end of this 52-point badge; with 5 it takes this hidden badge's place at the start of
    // the row.
    at(m_vipPic, QRectF(textLeft, 64, 52, 20));
    // The pay badge sits payPicLeft after its anchor, the start of the badge row.
    at(m_payPic, QRectF(textLeft + m_payPicLeft - 5, 64, 52, 20));
    const double third = cw / 3;
    const QList<Label *> values{m_ptbL, m_djqL, m_xinL};
    // The platform-coin caption and its top-up badge are centred as one under their balance.
    constexpr double topUpGap = 4, topUpWidth = 34;
    for (int i = 0; i < 3; ++i) {
        at(values.at(i), QRectF(i * third, 100, third, 26));
        if (auto *caption = m_userView->findChild<Label *>(QStringLiteral("balance%1").arg(i))) {
            // Half of what the gap and the badge add, (4 + 34) / 2 = 19. Moving the caption's
            // centre left by this much keeps caption and badge together centred on the column.
            const double shift = i == 0 ? (topUpGap + topUpWidth) / 2 : 0;
            at(caption, QRectF(i * third, 128, third - 2 * shift, 20));
            if (i == 0) {
                const double captionWidth = at.pt(caption->fontMetrics().horizontalAdvance(caption->text()));
                // In a column of 117 points the caption's centre is at 58.5 - 19 = 39.5. A caption
                // 36 wide then ends at 57.5 and the badge runs from 61.5 to 95.5, so the pair
                // spans 21.5 to 95.5, around 58.5. The text is measured because the label's frame
                // is wider than its words.
                at(m_topUpBtn, QRectF(third / 2 - shift + captionWidth / 2 + topUpGap, 129, topUpWidth, 18));
            }
        }
        if (auto *tap = m_userView->findChild<Button *>(QStringLiteral("balanceTap%1").arg(i)))
            at(tap, QRectF(i * third, 95, third, 60));
    }
    // The badge lies inside the first balance's tap area, so it must be on top to receive its own
    // clicks and open the top-up page instead of the log.
    m_topUpBtn->raise();
    y += 170 + 12;

    at(m_couponView, QRectF(kCardMargin, y, cw, 64));
    if (auto *title = m_couponView->findChild<Label *>(QStringLiteral("couponTitle")))
        at(title, QRectF(kMargin, 0, 120, 64));
    at(m_couponMoneyL, QRectF(cw - 160, 8, 145, 28));
    at(m_couponNumL, QRectF(cw - 160, 36, 145, 18));
    // The styled amount holds its own font size, which rescaling the label does not renew, so the
    // text is built again at the current scale. Before the first reply the label holds plain text
    // and this is skipped.
    if (m_couponMoneyL->hasAttributedText())
        showCouponMoney(m_couponMoneyL->attributedText().string());
    if (auto *tap = m_couponView->findChild<Button *>(QStringLiteral("couponTap")))
        at(tap, QRectF(0, 0, cw, 64));
    y += 64 + 12;

    at(m_btnsView, QRectF(kCardMargin, y, cw, 84));
    const double quarter = cw / 4;
    for (QObject *child : m_btnsView->children()) {
        if (auto *b = qobject_cast<Button *>(child)) {
            // The tag gives the column, so the order of the card's children does not matter: tag
            // 12 becomes column 2 and starts at half the card's width.
            const int index = b->property("tag").toInt() - GameBox;
            at(b, QRectF(index * quarter, 8, quarter, 68));
            b->layoutButtonWithEdgeInsetsStyle(0, at.px(4));
        }
    }
    // The unread count: a round badge for one figure, a pill as wide as more need.
    constexpr double badgeSide = 18;
    // Six points of padding on each side, but never narrower than the badge is high: text 5 points
    // wide gives 18, text 20 points wide gives 32.
    const double badgeWidth = qMax(badgeSide, at.pt(m_msgNumL->sizeThatFits(QSize()).width()) + 12.0);
    // Starts 8 points right of the middle of column 1, where the Messages shortcut stands; giving
    // that shortcut another tag would mean changing this too.
    at(m_msgNumL, QRectF(quarter + quarter / 2 + 8, 7, badgeWidth, badgeSide));
    m_msgNumL->raise();
    y += 84 + 12;

    const qsizetype rows = m_infoRows.size();
    at(m_infoView, QRectF(kCardMargin, y, cw, rows * kRowHeight));
    for (qsizetype i = 0; i < rows; ++i)
        placeRow(at, m_infoRows.at(i), cw, i * kRowHeight);
    y += rows * kRowHeight + 12;

    at(m_setView, QRectF(kCardMargin, y, cw, 3 * kRowHeight));
    for (int i = 0; i < 3; ++i) {
        if (auto *l = m_setView->findChild<Label *>(QStringLiteral("set%1").arg(i)))
            at(l, QRectF(kMargin, i * kRowHeight, 120, kRowHeight));
    }
    // Both switches end 15 points from the card's right edge (66 - 51) and are centred in their
    // rows: 11 points down in the first, 59 in the second.
    at(m_autoLoginBtn, QRectF(cw - 66, (kRowHeight - 26) / 2, 51, 26));
    at(m_suspendStatusBtn, QRectF(cw - 66, kRowHeight + (kRowHeight - 26) / 2, 51, 26));
    at(m_versionL, QRectF(cw - 160, 2 * kRowHeight, 145, kRowHeight));
    y += 3 * kRowHeight + 24;

    // As wide as the cards above it, as the sub-account page's buttons are.
    at(m_logoutBtn, QRectF(kCardMargin, y, cw, 44));
    y += 44 + 30;
    // With four account rows the content is 816 points tall plus the bar. The width equals the
    // page's, so there is nothing to scroll sideways.
    m_scrollView->setContentSize(QSizeF(page->width(), at.px(y)));
    // The row cut at the foot of the page fades out while more lies below.
    m_footFade->follow(m_scrollView, qRound(at.px(36)));
    // Corners and shadows in points too.
    for (Button *b : {m_copyBtn, m_topUpBtn})
        b->setCornerRadius(at.px(9));
    // Half the 18-point height, which makes the badge a circle at its least width and gives it
    // round ends when wider. The logout button's 22 is likewise half of its 44.
    m_msgNumL->setCornerRadius(at.px(9));
    m_logoutBtn->setCornerRadius(at.px(22));
    for (QWidget *c : {static_cast<QWidget *>(m_couponView), static_cast<QWidget *>(m_btnsView),
                       static_cast<QWidget *>(m_infoView), static_cast<QWidget *>(m_setView)})
        UIViewExtension::setShadowWithRadius(c, at.px(10));
    UIViewExtension::setShadowWithCornerRadius(m_userView, at.px(10), at.px(3), QPointF(0, at.px(2)));
}

// Finds a shortcut by its tag and returns null when no button has it. The view must have been
// loaded, since the card is built in _initUI.
Button *TJSuUserVC::shortcut(int tag) const
{
    for (QObject *child : m_btnsView->children()) {
        if (auto *b = qobject_cast<Button *>(child); b && b->property("tag").toInt() == tag)
            return b;
    }
    return nullptr;
}

void TJSuUserVC::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // This page draws its own bar, so the navigation bar would be a second one. viewWillDisappear
    // brings it back for the page that comes next.
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
    // Despite its name, the flag is true after the first appearance. An appearance that finds it
    // false just sets it, because _initUI has already sent a request; later ones load again, so
    // coming back from a pushed page refreshes the balances and the unread count.
    if (m_isFirst)
        loadData();
    else
        m_isFirst = true;
}

void TJSuUserVC::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false);
}

// Asks the server for the account's data. Status 1 replaces m_dic as a whole and refreshes the
// page; any other status shows the server's message, and a failed request shows a fixed one. In
// both of those cases the old values stay on screen.
void TJSuUserVC::loadData()
{
    ShareVale *store = ShareVale::sharedInstance();
    QVariantMap p;
    TJAPICommon::put(p, QStringLiteral("username"), store->userName());
    TJAPICommon::put(p, QStringLiteral("appid"), store->appID());
    TJAPICommon::put(p, QStringLiteral("gid"), store->gameID());
    TJAPICommon::put(p, QStringLiteral("cpsId"), store->chanelid());
    // The reply can arrive after the page has been closed, so both callbacks check this weak
    // pointer first.
    QPointer<TJSuUserVC> self(this);
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(TJEndpoints::Sdkhome_index), p,
        [self](const QJsonValue &reply) {
            if (!self)
                return;
            if (TJAPICommon::status(reply, QStringLiteral("a")) == 1) {
                // Must be stored before setUpUI runs, which reads its values from m_dic and takes
                // no argument.
                self->m_dic = Value::member(reply, QStringLiteral("c")).toObject();
                self->setUpUI();
            } else {
                TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")), self->view());
            }
        },
        [self](const UrlResponse &) {
            if (self)
                TamMessage::showMessage(TJAPICommon::kServerError, self->view());
        });
}

// Copies m_dic into the widgets. Widths and the pay badge's position depend on the new values, so
// the layout at the end is part of the update.
void TJSuUserVC::setUpUI()
{
    UIImageViewTJExtension::setGameIconWithUrlStr(m_iconView, uinfoText(m_dic, "avatar"),
                                                  QStringLiteral("tj_noPic.png"));
    const QString vip = uinfoText(m_dic, "vippic");
    if (!vip.isEmpty()) {
        m_vipPic->show();
        UIImageViewTJExtension::setGameIconWithUrlStr(m_vipPic, vip, QString());
        // Read by layoutCards: 60 leaves room for the badge just shown, 5 lets the pay badge move
        // into its place.
        m_payPicLeft = 60;
    } else {
        m_vipPic->hide();
        m_payPicLeft = 5;
    }
    UIImageViewTJExtension::setGameIconWithUrlStr(m_payPic, uinfoText(m_dic, "paypic"), QString());
    const QString nick = uinfoText(m_dic, "nicename");
    // An account without a nickname keeps the placeholder, so the line is not left blank.
    m_nickL->setText(nick.isEmpty() ? QStringLiteral("昵称") : nick);
    m_nameL->setText(QStringLiteral("账号：%1").arg(uinfoText(m_dic, "user_login")));
    m_ptbL->setText(uinfoText(m_dic, "money"));
    m_djqL->setText(uinfoText(m_dic, "djq"));
    m_xinL->setText(uinfoText(m_dic, "starcoin"));
    const QJsonValue user = m_dic.value(QStringLiteral("uinfo"));
    // Goes through the setter, which also rewrites the row's title, text and colour; m_dic already
    // holds the number it shows.
    setIsBang(Value::boolValue(Value::member(user, QStringLiteral("ismobile"))));
    setIsRz(Value::boolValue(Value::member(user, QStringLiteral("id_card"))));
    const QJsonValue coupon = m_dic.value(QStringLiteral("coupon"));
    showCouponMoney(QStringLiteral("￥%1").arg(Value::text(Value::member(coupon, QStringLiteral("money")))));
    m_couponNumL->setText(QStringLiteral("共%1张").arg(Value::text(Value::member(coupon, QStringLiteral("count")))));
    const QString unread = uinfoText(m_dic, "weidu");
    // A count below 1 hides the badge instead of showing a zero. Otherwise the text is shown as
    // received, and the Messages callback later parses it back from the label.
    if (Value::integerValue(unread) < 1) {
        m_msgNumL->hide();
    } else {
        m_msgNumL->setText(unread);
        m_msgNumL->show();
    }
    layoutCards();
}

// The font is multiplied by the point scale by hand, because it travels inside the styled text.
// layoutCards calls this again with the label's own text when the scale may have changed.
void TJSuUserVC::showCouponMoney(const QString &money)
{
    // The yuan sign smaller than the figures, at the page's scale.
    m_couponMoneyL->setAttributedText(NSStringURLEncode::getPriceAttribute(
        money, Font::systemFontOfSize(14 * PointScale::of(view()), QFont::Medium)));
}

// Switches the row between its bound and unbound wording and remembers the state for showBangView.
// The number comes from the last reply, so a caller that has just bound a phone must set the newer
// number after this call.
void TJSuUserVC::setIsBang(bool isBang)
{
    m_isBang = isBang;
    if (isBang) {
        m_mobileTitleL->setText(QStringLiteral("更换手机号"));
        m_mobileL->setText(uinfoText(m_dic, "mobile"));
        m_mobileL->setTextColor(SystemColor::darkGray);
    } else {
        m_mobileTitleL->setText(QStringLiteral("手机绑定"));
        m_mobileL->setText(QStringLiteral("去绑定"));
        m_mobileL->setTextColor(TJPalette::secondaryText);
    }
}

void TJSuUserVC::setIsRz(bool isRz)
{
    m_isRz = isRz;
    m_rzL->setText(isRz ? QStringLiteral("已认证") : QStringLiteral("未认证"));
    m_rzL->setTextColor(isRz ? SystemColor::darkGray : TJPalette::secondaryText);
}

// Callers create pages without a parent, so with no navigation stack to take one over it is
// deleted here instead of being leaked.
void TJSuUserVC::push(ViewController *page)
{
    if (NavigationController *nav = navigationController())
        nav->pushViewController(page, true);
    else
        page->deleteLater();
}

void TJSuUserVC::pushWebPage(const QString &name, const QString &url)
{
    auto *web = new TJSuWebVC;
    web->setName(name);
    web->setUrl(url);
    web->setIsShowSuperVc(true);
    push(web);
}

void TJSuUserVC::goToWebVc()
{
    pushWebPage(QStringLiteral("用户头衔等级说明"), TJEndpoints::url(TJEndpoints::Agreement_tx));
}

void TJSuUserVC::goToOtherVC(int tag)
{
    switch (tag) {
    case GameBox:
        Application::sharedApplication().openServerURL(RawURL(ShareVale::sharedInstance()->iosWapBoxUrl()));
        break;
    case Messages: {
        auto *messages = new TJUserMsgVC;
        QPointer<TJSuUserVC> self(this);
        // Each run takes one off the count shown in the label: 3 becomes 2, while 1 becomes 0 and
        // hides the badge. The layout follows because the pill narrows with its text, as from 10
        // to 9.
        messages->setRefreshBlock([self] {
            if (!self)
                return;
            const qint64 n = Value::integerValue(self->m_msgNumL->text());
            self->m_msgNumL->setText(QString::number(n - 1));
            if (n == 1)
                self->m_msgNumL->hide();
            self->layoutCards();
        });
        push(messages);
        break;
    }
    case SmartService:
        pushWebPage(QStringLiteral("智能客服"), TJEndpoints::serviceChatPage());
        break;
    // Reservations has no case of its own and arrives here, as would any tag added without one.
    default:
        push(new TJSuOrderVC);
        break;
    }
}

void TJSuUserVC::goToCouponVc()
{
    push(new TJSuCouponVC);
}

// One page class serves all three balances: this flag selects the platform coins, setIsStars
// selects the stars, and goToBillVc sets neither for the vouchers.
void TJSuUserVC::goToPtbVc()
{
    auto *log = new TJSuBillVC;
    log->setIsPtb(true);
    push(log);
}

void TJSuUserVC::goToPtbTopUp()
{
    auto *topUp = new TJSuPtbVC;
    // The balance is taken from the label rather than m_dic, because an earlier top-up may have
    // changed the label since the last reply.
    topUp->setDataDic({{QStringLiteral("avatar"), uinfoText(m_dic, "avatar")},
                       {QStringLiteral("money"), m_ptbL->text()}});
    QPointer<TJSuUserVC> self(this);
    topUp->setDoRefreshBlock([self](const QString &balance) {
        // Updates the label alone; m_dic keeps the old balance until the next load.
        if (self)
            self->m_ptbL->setText(balance);
    });
    push(topUp);
}

void TJSuUserVC::goToBillVc()
{
    push(new TJSuBillVC);
}

void TJSuUserVC::goToStarsVc()
{
    auto *log = new TJSuBillVC;
    log->setIsStars(true);
    push(log);
}

void TJSuUserVC::goToSubNameVC()
{
    auto *subNames = new TJSuSubNameVC;
    subNames->setIconUrl(uinfoText(m_dic, "avatar"));
    QPointer<TJSuUserVC> self(this);
    // Logging out from the sub-account page takes the same way as the button on this page, through
    // doLogout and the block set by the centre.
    subNames->setLogoutBlock([self] {
        if (self)
            self->doLogout();
    });
    push(subNames);
}

// Makes the dim cover on first use and returns the same one afterwards, so the forms share it.
QWidget *TJSuUserVC::ensureCover()
{
    if (!m_coverView) {
        // Over the whole centre, its tab bar too: a dim over the page alone would leave the
        // tabs bright and tappable beside a form that asks to be finished or closed.
        QWidget *centre = tabBarController() ? tabBarController()->view() : view();
        auto *cover = new View(centre);
        Cover::fillParent(cover);
        // A fifth of full opacity: 0.2 * 255 gives an alpha of 51.
        cover->setBackgroundColor(QColor(0, 0, 0, qRound(0.2 * 255)));
        cover->hide();
        m_coverView = cover;
    }
    return m_coverView;
}

// Shows one form in the middle of the cover. The order matters: the form joins the cover, then
// takes its final size, then is centred, since centring depends on that size.
void TJSuUserVC::showOverlay(QWidget *overlay)
{
    QWidget *cover = ensureCover();
    overlay->setParent(cover);
    // The bind and unbind forms adapt their width to the cover; the others keep fixed proportions
    // and are scaled as a whole.
    if (overlay == m_bangView || overlay == m_jieView)
        TJSuPhoneForm::fitWidth(overlay, cover->width());
    else
        // The sign-in's forms of fixed frames in points, at the window's point scale.
        PointScale::rescaleFixed(overlay, PointScale::of(cover));
    UIViewExtension::setCenterX(overlay, cover->width() / 2.0);
    UIViewExtension::setCenterY(overlay, cover->height() / 2.0);
    // Qt hides a widget when it moves to a new parent, so the form has to be shown explicitly.
    overlay->show();
    overlay->raise();
    cover->show();
    // Brings the cover above the other children of the centre's view, the tab bar among them.
    cover->raise();
}

// The form is made and its callbacks are connected once; later calls return the same form, with
// whatever state it was left in.
TJLoginRzView *TJSuUserVC::ensureRzView()
{
    if (!m_rzView) {
        auto *form = ViewFromXib<TJLoginRzView>(ensureCover());
        form->setIsShowCover(true);
        QPointer<TJSuUserVC> self(this);
        form->setRzBlock([self] {
            if (!self)
                return;
            TamMessage::showMessage(QStringLiteral("认证成功"), self->view());
            // The row changes at once, without waiting for another load, and goToRz stops opening
            // the form from then on.
            self->setIsRz(true);
        });
        form->setGoToDetail([self] {
            if (self)
                self->goToDetailWebVc();
        });
        form->setGoToReceive([self](const QString &url) {
            if (self)
                self->goToReceiveWebVcWithUrl(url);
        });
        m_rzView = form;
    }
    return m_rzView;
}

TJSuForgetView *TJSuUserVC::ensureForgetView()
{
    if (!m_forgetView) {
        m_forgetView = ViewFromXib<TJSuForgetView>(ensureCover());
        m_forgetView->setIsShowCover(true);
    }
    return m_forgetView;
}

TJSuBangView *TJSuUserVC::ensureBangView()
{
    if (!m_bangView) {
        auto *form = ViewFromXib<TJSuBangView>(ensureCover());
        QPointer<TJSuUserVC> self(this);
        form->setBackBlock([self](const QString &masked) {
            if (!self)
                return;
            TamMessage::showMessage(QStringLiteral("绑定成功"), self->view());
            // Called before the text is set: setIsBang writes the number from the old reply, and
            // the next line replaces it with the masked one the form returned.
            self->setIsBang(true);
            self->m_mobileL->setText(masked);
        });
        m_bangView = form;
    }
    return m_bangView;
}

TJSuJieView *TJSuUserVC::ensureJieView()
{
    if (!m_jieView) {
        auto *form = ViewFromXib<TJSuJieView>(ensureCover());
        QPointer<TJSuUserVC> self(this);
        form->setBackBlock([self] {
            if (!self)
                return;
            TamMessage::showMessage(QStringLiteral("解绑成功"), self->view());
            // Back to the unbound wording, which also makes showForgetView ask for a phone again.
            self->setIsBang(false);
        });
        m_jieView = form;
    }
    return m_jieView;
}

// Made without a parent, because both users of this view attach it to the identity form before
// showing it.
TJLoginWebView *TJSuUserVC::ensureWebView()
{
    if (!m_webView)
        m_webView = ViewFromXib<TJLoginWebView>();
    return m_webView;
}

// The same row serves both directions: a bound account gets the form for unbinding, an unbound one
// the form for binding. The callbacks of the two forms flip m_isBang, so the next tap opens the
// other.
void TJSuUserVC::showBangView()
{
    if (m_isBang)
        showOverlay(ensureJieView());
    else
        showOverlay(ensureBangView());
}

void TJSuUserVC::goToRz()
{
    // A verified account has nothing left to fill in, so the tap does nothing.
    if (m_isRz)
        return;
    showOverlay(ensureRzView());
}

void TJSuUserVC::showForgetView()
{
    // The row's text is the test for a bound phone, so this literal must match the one in
    // setIsBang and the placeholder in _initUI. Changing one alone would let an unbound account
    // through to the password form.
    if (m_mobileL->text() == QStringLiteral("去绑定")) {
        TamMessage::showMessage(QStringLiteral("请先绑定手机号"), view());
        return;
    }
    showOverlay(ensureForgetView());
}

// Shares one web view with goToReceiveWebVcWithUrl, so the name, address and "more" setting are
// each set on every call; one left out would keep the value of the previous use.
void TJSuUserVC::goToDetailWebVc()
{
    TJLoginWebView *web = ensureWebView();
    web->setName(QStringLiteral("防沉迷系统详情"));
    web->setUrl(TJEndpoints::url(TJEndpoints::Agreement_Information2));
    web->setIsShowMore(false);
    // Placed inside the identity form, so it covers the form and leaves it in place underneath.
    web->setParent(ensureRzView());
    web->show();
    web->raise();
}

void TJSuUserVC::goToReceiveWebVcWithUrl(const QString &url)
{
    TJLoginWebView *web = ensureWebView();
    web->setName(QStringLiteral("实名奖励领取"));
    web->setUrl(url);
    // The detail page sets this to false, so it has to be turned on again here.
    web->setIsShowMore(true);
    web->setParent(ensureRzView());
    web->show();
    web->raise();
}

void TJSuUserVC::doCopy()
{
    // Before a load has told the account name, the signed-in name is what there is to copy.
    QString name = uinfoText(m_dic, "user_login");
    if (name.isEmpty())
        name = ShareVale::sharedInstance()->userName();
    Pasteboard::generalPasteboard().setString(name);
    QPointer<TJSuUserVC> self(this);
    // The message waits 100 milliseconds, in which the page may close, hence the weak pointer.
    Dispatch::after(100, this, [self] {
        if (self)
            TamMessage::showMessage(QStringLiteral("账号复制成功"), self->view());
    });
}

void TJSuUserVC::doAutoLoginBtnClick()
{
    // Turned over first, so the next line stores the inverse of the new state: a switch just
    // turned off stores true.
    m_autoLoginBtn->setSelected(!m_autoLoginBtn->isSelected());
    ShareVale::sharedInstance()->setIsNotAutoLogin(!m_autoLoginBtn->isSelected());
}

void TJSuUserVC::doShowOrHideSuspenBtn()
{
    // A click on a lit switch does not put it out yet; it stays on behind the alert until the user
    // confirms.
    if (m_suspendStatusBtn->isSelected())
        doShowAlterWarnUser();
    else
        m_suspendStatusBtn->setSelected(true);
}

void TJSuUserVC::doShowAlterWarnUser()
{
    auto *alert = AlertController::alertControllerWithTitle(
        QStringLiteral("温馨提示"), QStringLiteral("确定关闭悬浮窗？关闭后需要重新启动游戏才能显示悬浮窗"));
    QPointer<TJSuUserVC> self(this);
    alert->addAction({QStringLiteral("确定"), AlertAction::Style::Default, [self] {
                          if (!self)
                              return;
                          self->m_suspendStatusBtn->setSelected(false);
                          // The button was put out on the line above, so this stores true.
                          // Cancelling has no handler and leaves both the switch and the setting
                          // alone.
                          ShareVale::sharedInstance()->setIsHideSuspend(!self->m_suspendStatusBtn->isSelected());
                      }});
    alert->addAction({QStringLiteral("取消"), AlertAction::Style::Cancel, {}});
    presentViewController(alert, true);
}

// Does nothing until a block has been set. The block can end in the deletion of this page, so a
// local copy is run and no member is touched after it.
void TJSuUserVC::doLogout()
{
    if (m_logoutBlock) {
        const auto block = m_logoutBlock;
        block();
    }
}

// Hands the closing to the floating button's class instead of dismissing here. The centre's Esc
// handler clicks the close button and so arrives here as well.
void TJSuUserVC::goBack()
{
    TamHelperBtn::dismissShowingButton(this);
}
