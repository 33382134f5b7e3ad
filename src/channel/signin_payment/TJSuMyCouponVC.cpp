/*
 * Shows a paged coupon list under a bar of two tabs. The tab on show sets m_status, which goes out
 * with each page request and also picks the background of the cells. Pulling the header asks for
 * page 1 and the footer for the page after the current one; both go through loadPage(), which
 * hands a good reply to the base class's takePage(). The table then reads its rows back from
 * dataSource(). A tab change sets the new status, empties the list and starts again at page 1.
 */
#include "TJSuMyCouponVC.h"

#include "Animation.h"
#include "Font.h"
#include "Label.h"
#include "PointScale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJPalette.h"
#include "TJSuMyCouponCell.h"
#include "TableView.h"
#include "UIColorPymExtention.h"
#include "Value.h"

using TJAPICommon::putPlayerGame;

namespace {
QColor hex(const char *text)
{
    return UIColorPymExtention::colorWithHexString(QString::fromLatin1(text));
}
} // namespace

TJSuMyCouponVC::TJSuMyCouponVC(QObject *parent)
    : TJRefreshViewController(parent)
{
}

void TJSuMyCouponVC::viewDidLoad()
{
    TJRefreshViewController::viewDidLoad();
    _initUI();
}

View *TJSuMyCouponVC::topView()
{
    if (!m_topView) {
        auto *bar = new View;
        bar->setBackgroundColor(Qt::white);
        const QStringList titles{QStringLiteral("可用"), QStringLiteral("不可用")};
        for (int i = 0; i < 2; ++i) {
            auto *tab = new Button(bar);
            // Tags 10 and 11 tie the tabs to the rest of the class: tabButton() finds a tab by its
            // tag for layout, and btnClick() turns 10 into status "1" and 11 into "0".
            tab->setProperty("tag", 10 + i);
            tab->setTitle(titles.at(i));
            tab->setTitleColor(TJPalette::secondaryText);
            tab->setTitleColor(hex("#4958A7"), Button::Disabled);
            tab->setFont(Font::systemFontOfSize(15));
            connect(tab, &Button::clicked, this, [this, tab] { btnClick(tab); });
            if (i == 0) {
                // The chosen tab is the disabled one: it takes the Disabled title colour and
                // cannot be clicked again. btnClick() keeps to this by swapping the enabled
                // states.
                tab->setEnabled(false);
                tab->setFont(Font::systemFontOfSize(16));
                m_nowBtn = tab;
            }
        }
        auto *indicator = new View(bar);
        indicator->setBackgroundColor(hex("#4958A7"));
        m_indicator = indicator;
        m_topView = bar;
    }
    return m_topView;
}

Button *TJSuMyCouponVC::tabButton(int tag) const
{
    if (!m_topView)
        return nullptr;
    for (Button *button : m_topView->findChildren<Button *>(Qt::FindDirectChildrenOnly)) {
        if (button->property("tag").toInt() == tag)
            return button;
    }
    // Null means that the bar is not built yet or that no tab carries this tag.
    return nullptr;
}

void TJSuMyCouponVC::_initUI()
{
    navTitleL()->setText(QStringLiteral("我的抵扣券"));
    navTitleL()->sizeToFit();
    m_status = QStringLiteral("1");
    topView()->setParent(view());
    // Qt hides a widget when its parent changes, so the bar has to be shown again.
    topView()->show();
    tableView()->setBackgroundColor(QColor(245, 245, 245));
    tableView()->registerCell(TJSuMyCouponCell::kReuseIdentifier, [] { return new TJSuMyCouponCell; });
    tableView()->setAllowsSelection(false);
    setShowRefreshHeader(true);
    // Places the bar and the table before the first request goes out.
    viewWillLayoutSubviews();
    tableViewDidTriggerHeaderRefresh();
}

// The view starts under the navigation bar, so the tab bar sits at its top.
void TJSuMyCouponVC::viewWillLayoutSubviews()
{
    if (!m_topView)
        return;
    // In points, at the window's point scale.
    const PointScale::Frames at(view());
    PointScale::applyToPage(m_topView, at.scale());
    PointScale::setRowHeight(tableView(), TJSuMyCouponCell::kRowHeight);
    const double width = at.width();
    at(m_topView, QRectF(0, 0, width, kTabBarHeight));
    at(tabButton(10), QRectF(0, 0, width / 2, kTabBarHeight));
    at(tabButton(11), QRectF(width / 2, 0, width / 2, kTabBarHeight));
    at(m_indicator, QRectF(0, 42, 40, 3));
    // The line was just placed at x 0, so it is now moved under the current tab, whose frame must
    // already be set. At a width of 375 points each tab is 187.5 wide, which puts the centre at
    // 93.75 for the first and 281.25 for the second. Its height is kept: 42 plus 3 ends at the
    // bar's lower edge, 45.
    m_indicator->setCenter(QPointF(m_nowBtn->frame().center().x(), m_indicator->center().y()));
    m_indicator->raise();
    at(tableView(), QRectF(0, kTabBarHeight, width, at.height() - kTabBarHeight));
    // The first ticket's notches stand clear of the band above the list.
    tableView()->setContentInset(EdgeInsets{at.px(7), 0, 0, 0});
}

void TJSuMyCouponVC::btnClick(Button *button)
{
    if (!button || button == m_nowBtn)
        return;
    button->setEnabled(false);
    m_nowBtn->setEnabled(true);
    const double scale = PointScale::of(view());
    PointScale::setFont(button, 16, QFont::Normal, scale);
    PointScale::setFont(m_nowBtn, 15, QFont::Normal, scale);
    // Only the x changes, so the line slides sideways along the foot of the bar.
    Animation(250).center(m_indicator, QPointF(button->frame().center().x(), m_indicator->center().y())).start();
    m_nowBtn = button;
    // Set before the refresh below, because loadPage() reads m_status when it builds the request.
    m_status = button->property("tag").toInt() == 10 ? QStringLiteral("1") : QStringLiteral("0");
    // The old tab's rows go at once; cellForRowAt() would otherwise draw them with the new tab's
    // background.
    emptyList();
    tableViewDidTriggerHeaderRefresh();
}

void TJSuMyCouponVC::tableViewDidTriggerHeaderRefresh()
{
    loadPage(1);
}

void TJSuMyCouponVC::tableViewDidTriggerFooterRefresh()
{
    // If page 3 fails to load, page() is still 2, so the next pull asks for page 3 again.
    loadPage(page() + 1);
}

// These replies carry no status key: a reply is good when it holds its list. The page
// moves only on a good reply, and only the replies of the tab on show count.
void TJSuMyCouponVC::loadPage(int number)
{
    const bool header = number == 1;
    QVariantMap parameters;
    putPlayerGame(parameters);
    parameters.insert(QStringLiteral("status"), m_status);
    parameters.insert(QStringLiteral("pagecode"), number);
    postPageRequest(QString::fromLatin1(TJEndpoints::Sdkhome_mycoupon), parameters, header,
                    [this, header, number](const QJsonValue &reply) {
                        const QJsonValue lists = Value::member(reply, QStringLiteral("lists"));
                        // A missing list ends the refresh as failed. An empty list is still an
                        // array and goes on to takePage().
                        if (!lists.isArray()) {
                            tableViewDidFinishTriggerHeader(header, false);
                            return;
                        }
                        takePage(header, number, lists, Value::member(reply, QStringLiteral("now_page")),
                                 Value::member(reply, QStringLiteral("total_page")));
                    });
}

TJSuCouponModel TJSuMyCouponVC::modelAt(int row) const
{
    // The cast is needed only to call dataSource() from a const method; the list is just read. A
    // row out of range gives an empty map, so the record is built from an empty object.
    auto *self = const_cast<TJSuMyCouponVC *>(this);
    return Record::from<TJSuCouponModel>(QJsonObject::fromVariantMap(self->dataSource().value(row).toMap()));
}

int TJSuMyCouponVC::numberOfRowsInSection(TableView *, int)
{
    return int(dataSource().size());
}

TableViewCell *TJSuMyCouponVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    // The static cast relies on _initUI() having registered this identifier with a factory that
    // makes TJSuMyCouponCell.
    auto *cell = static_cast<TJSuMyCouponCell *>(tableView->dequeueReusableCell(TJSuMyCouponCell::kReuseIdentifier));
    cell->setModel(modelAt(indexPath.row));
    // The status comes from the tab, not from the coupon's own record. A reused cell still holds
    // its last row's values, so both setters run for every row.
    cell->setStatus(m_status);
    return cell;
}
