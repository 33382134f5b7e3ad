/*
 * Shows the income and expense records of one wallet, page by page, with a filter where the list
 * has one. The wallet kind picks the texts, server paths and filter options; the chosen tab and
 * option then set the path and filter number that loadPage() sends. Switching tabs updates this
 * state, lays the bar out again, empties the list and loads page 1. The rows take their sign from
 * the chosen tab, so the list on show and the tab must change together.
 */
#include "TJSuBillVC.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "SystemColor.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJPalette.h"
#include "TJSuBillCell.h"
#include "TableView.h"
#include "TamMessage.h"
#include "Value.h"
#include "View.h"

using TJAPICommon::put;

namespace {

// The texts and paths are plain pointers, so they must point to storage that lives on, as literals
// do. An empty option list means that side has no filter.
struct KindTexts {
    const char *name;
    const char *title;
    const char *incomePath;
    const char *expensePath;
    QStringList incomeOptions;
    QStringList expenseOptions;
};

// The chosen tab wears the accent of the screens that handle the player's money.
const QColor kAccent = TJPalette::purple;
// The tabs on top, the filter line under them: the open filter drops over the rows, never
// over the tabs.
constexpr double kBarHeight = 80;
constexpr double kTabTop = 0;
constexpr double kTabHeight = 40;
// The underline ends at 40 + 3 = 43, so the filter starts 3 below it; at 30 high it ends at 76,
// within the bar's 80.
constexpr double kFilterTop = 46;
// A list without a filter ends its bar under the tabs' underline.
constexpr double kBarHeightWithoutFilter = 46;
constexpr double kInset = 16;

} // namespace

TJSuBillVC::TJSuBillVC(QObject *parent)
    : TJRefreshViewController(parent)
{
}

TJSuBillVC::Kind TJSuBillVC::kind() const
{
    // The platform-coin flag is tested first and wins when both flags are set.
    if (m_isPtb)
        return Kind::PlatformCoins;
    return m_isStars ? Kind::StarCoins : Kind::Vouchers;
}

namespace {
KindTexts textsOf(int kind)
{
    // The numbers are the values of Kind, passed by cast: reordering that enum would give a wallet
    // another one's texts and paths.
    switch (kind) {
    case 0:
        return {"平台币", "平台币明细", TJEndpoints::Userexpand_getptblog, TJEndpoints::Userexpand_payptblog, {}, {}};
    case 1:
        return {"星币", "星币明细", TJEndpoints::Sdkhome_getstarcoinlog, TJEndpoints::Sdkhome_paystarcoinlog,
                {QStringLiteral("后台发放"), QStringLiteral("金币兑换")}, {}};
    default:
        return {"代金券", "代金券明细", TJEndpoints::Sdkhome_getdjqlog, TJEndpoints::Sdkhome_paydjqlog,
                {QStringLiteral("后台代充"), QStringLiteral("金币兑换"), QStringLiteral("渠道代充")},
                {QStringLiteral("游戏充值"), QStringLiteral("代理撤回")}};
    }
}
} // namespace

void TJSuBillVC::viewDidLoad()
{
    TJRefreshViewController::viewDidLoad();
    _initUI();
}

void TJSuBillVC::_initUI()
{
    auto *root = static_cast<View *>(view());
    root->setBackgroundColor(QColor(250, 250, 250));
    const KindTexts texts = textsOf(int(kind()));

    auto *bar = new View(root);
    bar->setBackgroundColor(Qt::white);
    m_bgView = bar;
    auto *showL = new Label(QString::fromUtf8(texts.name), bar);
    showL->setFont(Font::systemFontOfSize(13));
    showL->setTextColor(TJPalette::secondaryText);
    showL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_showL = showL;
    const QStringList titles{QStringLiteral("收入"), QStringLiteral("支出")};
    for (int i = 0; i < 2; ++i) {
        auto *tab = new Button(bar);
        tab->setTitle(titles.at(i));
        tab->setTitleColor(TJPalette::secondaryText);
        tab->setTitleColor(kAccent, Button::Selected);
        tab->setFont(Font::systemFontOfSize(15));
        // The tab is captured by value, as the loop variable is gone by the time of the click.
        connect(tab, &Button::clicked, this, [this, tab] { doTypeBtnClick(tab); });
        (i == 0 ? m_oneBtn : m_twoBtn) = tab;
    }
    auto *indicator = new View(bar);
    indicator->setBackgroundColor(kAccent);
    m_indicator = indicator;

    navTitleL()->setText(QString::fromUtf8(texts.title));
    navTitleL()->sizeToFit();
    m_menuArr = texts.incomeOptions;
    m_url = QString::fromLatin1(texts.incomePath);
    // The first tab is chosen by hand because doTypeBtnClick() deselects the current tab, and
    // there is none yet.
    m_nowBtn = m_oneBtn;
    m_oneBtn->setSelected(true);
    // Platform coins have no options, so their filter is not even made.
    if (!m_menuArr.isEmpty()) {
        menu()->setTitle(m_menuArr.first());
        menu()->show();
    }

    tableView()->setBackgroundColor(Qt::transparent);
    tableView()->registerCell(TJSuBillCell::kReuseIdentifier, [] { return new TJSuBillCell; });
    tableView()->setAllowsSelection(false);
    setShowRefreshHeader(true);
    // Places the bar and list at once, now that the tabs and perhaps the filter exist, before the
    // first page is requested.
    viewWillLayoutSubviews();
    tableViewDidTriggerHeaderRefresh();
}

DropDownMenu *TJSuBillVC::menu()
{
    // Made on first use as a child of the bar, so the bar must exist by then. Any call creates the
    // filter, which is why code that merely asks about it reads m_menu.
    if (!m_menu) {
        auto *menu = new DropDownMenu(m_bgView);
        menu->setFrame(QRectF(kInset, kFilterTop, 100, 30));
        menu->setBackgroundColor(Qt::transparent);
        // A starting title; the callers here replace it with the first option of their own list.
        menu->setTitle(QStringLiteral("后台代充"));
        menu->setTitleFont(Font::systemFontOfSize(12, QFont::Bold));
        menu->setTitleColor(SystemColor::darkGray);
        menu->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        menu->setTitleInsets(EdgeInsets{0, 0, 0, 0});
        menu->setArrowImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_tab_autoArrow.png")), QSizeF(15, 15));
        menu->setOptionFont(Font::systemFontOfSize(12));
        menu->setOptionTextColor(SystemColor::darkGray);
        menu->setOptionBackgroundColor(Qt::white);
        menu->setSeparatorColor(QColor(240, 240, 240));
        menu->setCheckColor(TJPalette::purple);
        menu->setDataSource(this);
        menu->setDelegate(this);
        m_menu = menu;
    }
    return m_menu;
}

void TJSuBillVC::viewWillLayoutSubviews()
{
    // Layout can be asked for before _initUI() has made the bar.
    if (!m_bgView)
        return;
    // In points, at the window's point scale.
    const PointScale::Frames at(view());
    PointScale::applyToPage(m_bgView, at.scale());
    PointScale::setRowHeight(tableView(), TJSuBillCell::kRowHeight);
    const double width = at.width();
    // The wallet's name stands on the filter's line, opposite the filter; without a filter the
    // line goes, and the title above names the wallet.
    const bool filter = m_menu && !m_menu->isHidden();
    const double barHeight = filter ? kBarHeight : kBarHeightWithoutFilter;
    at(m_bgView, QRectF(0, 0, width, barHeight));
    m_showL->setVisible(filter);
    // At a width of 375 the name starts at 187.5 and is 171.5 wide, so it ends at 359, the inset
    // of 16 from the right edge.
    at(m_showL, QRectF(width / 2, kFilterTop, width / 2 - kInset, 30));
    if (m_menu) {
        at(m_menu, QRectF(kInset, kFilterTop, 100, 30));
        // The options are made as the list opens, from this font: points as the rows are.
        m_menu->setOptionFont(Font::systemFontOfSize(12 * at.scale()));
        // The same picture is set again because its size is fixed when it is given, and the scale
        // may have changed.
        m_menu->setArrowImage(m_menu->arrowView()->imageName(), QSizeF(at.px(15), at.px(15)));
    }
    at(m_oneBtn, QRectF(0, kTabTop, width / 2, kTabHeight));
    at(m_twoBtn, QRectF(width / 2, kTabTop, width / 2, kTabHeight));
    at(m_indicator, QRectF(0, kTabTop + kTabHeight, 40, 3));
    // This must follow the placing of the tabs, whose centre it reads. At scale 1 and a width of
    // 320 the first tab's centre is 80, so the underline runs from 60 to 100.
    m_indicator->setCenter(QPointF(m_nowBtn->frame().center().x(), m_indicator->frame().center().y()));
    const double top = barHeight + 5;
    // The list starts at 85 with the filter and at 51 without it, and takes the height that is
    // left.
    at(tableView(), QRectF(16, top, width - 32, at.height() - top));
}

void TJSuBillVC::doTypeBtnClick(Button *button)
{
    // A click on the tab already chosen neither reloads the list nor resets the filter.
    if (!button || button == m_nowBtn)
        return;
    m_nowBtn->setSelected(false);
    button->setSelected(true);
    m_nowBtn = button;
    m_indicator->setCenter(QPointF(button->frame().center().x(), m_indicator->frame().center().y()));
    const KindTexts texts = textsOf(int(kind()));
    const bool income = button == m_oneBtn;
    m_url = QString::fromLatin1(income ? texts.incomePath : texts.expensePath);
    switch (kind()) {
    case Kind::PlatformCoins:
        if (m_menu)
            m_menu->hide();
        break;
    case Kind::StarCoins:
        // Star-coin expenses have no options: the income options stay in place while the filter is
        // hidden, ready for the way back.
        if (income)
            m_menuArr = texts.incomeOptions;
        menu()->setVisible(income);
        break;
    case Kind::Vouchers:
        m_menuArr = income ? texts.incomeOptions : texts.expenseOptions;
        menu()->show();
        break;
    }
    // The test also keeps menu() from creating a filter for platform coins, whose options are
    // empty.
    if (!m_menuArr.isEmpty())
        menu()->setTitle(m_menuArr.first());
    // Showing or hiding the filter changes the bar's height, so the list has to move with it.
    viewWillLayoutSubviews();
    // The new list starts at its first option, matching the title just set.
    m_flag = 1;
    // The old rows go before the request: drawn again under the new tab, they would carry the
    // wrong sign.
    emptyList();
    tableViewDidTriggerHeaderRefresh();
}

void TJSuBillVC::tableViewDidTriggerHeaderRefresh()
{
    loadPage(1);
}

void TJSuBillVC::tableViewDidTriggerFooterRefresh()
{
    // After a failed load the page has not moved, so the next pull asks for the same page again.
    loadPage(page() + 1);
}

// The page is moved only by a good reply, and only the replies of the list on show count.
void TJSuBillVC::loadPage(int number)
{
    const bool header = number == 1;
    ShareVale &store = *ShareVale::sharedInstance();
    QVariantMap parameters;
    put(parameters, QStringLiteral("username"), store.userName());
    put(parameters, QStringLiteral("appid"), store.appID());
    parameters.insert(QStringLiteral("type"), QStringLiteral("ios"));
    // The filter number goes with each request, also for lists that show no filter.
    parameters.insert(QStringLiteral("screen"), m_flag);
    parameters.insert(QStringLiteral("pagecode"), number);
    postPageRequest(m_url, parameters, header, [this, header, number](const QJsonValue &reply) {
        if (TJAPICommon::status(reply, QStringLiteral("a")) != 1) {
            TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")), view());
            // A refused request does not reach takePage(), so the load is ended here.
            tableViewDidFinishTriggerHeader(header, false);
            return;
        }
        // The rows and both page numbers sit inside "c" and are handed over unconverted.
        const QJsonValue c = TJAPICommon::raw(reply, QStringLiteral("c"));
        takePage(header, number, Value::member(c, QStringLiteral("lists")), Value::member(c, QStringLiteral("now_page")),
                 Value::member(c, QStringLiteral("total_page")));
    });
}

int TJSuBillVC::numberOfRowsInSection(TableView *, int)
{
    return int(dataSource().size());
}

TableViewCell *TJSuBillVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<TJSuBillCell *>(tableView->dequeueReusableCell(TJSuBillCell::kReuseIdentifier));
    // The record goes in before the direction, because setIsGet() writes the amount from it. A row
    // beyond the data would give an empty record.
    cell->setDic(dataSource().value(indexPath.row).toMap());
    cell->setIsGet(m_nowBtn == m_oneBtn);
    // Of three rows, rows 0 and 1 get the line and row 2 does not.
    cell->setShowsLine(indexPath.row + 1 < dataSource().size());
    return cell;
}

int TJSuBillVC::numberOfOptionsInMenu(DropDownMenu *)
{
    return int(m_menuArr.size());
}

QString TJSuBillVC::titleForOption(DropDownMenu *, int index)
{
    // An index outside the options gives an empty title instead of a failed access.
    return m_menuArr.value(index);
}

double TJSuBillVC::heightForOption(DropDownMenu *, int)
{
    // The menu takes this height as it is, so the scale is applied here: 30 points at a scale of
    // 1.5 make 45.
    return 30 * PointScale::of(view());
}

void TJSuBillVC::menuDidSelectOption(DropDownMenu *, int index)
{
    // The server's filter numbers start at 1: the third voucher option, index 2, is sent as 3.
    // Both tabs count this way, and the path tells them apart.
    m_flag = index + 1;
    tableViewDidTriggerHeaderRefresh();
}
