/*
 * Shows the game's comments under a rules banner and a sort menu, with an input bar at the foot.
 * The first load of the view builds the parts, asks for page 1 and lays everything out; picView,
 * topView and menu each make their view on first use. The menu's choice is kept in m_flag, which
 * loadPage sends with each page request. Paging, records and posting come from TJPingList, and a
 * tapped row hands its record to the reply screen.
 */
#include "TJPingVC.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "NavigationController.h"
#include "PointScale.h"
#include "SystemColor.h"
#include "TJEndpoints.h"
#include "TJPalette.h"
#include "TJInputView.h"
#include "TJStickerKeyboard.h"
#include "TJPingCell.h"
#include "TJPingTwoVC.h"
#include "TJSuWebVC.h"
#include "TableView.h"
#include "View.h"

namespace {
// The plain purple the banner's art has at both ends.
const QColor kBannerBand(0x61, 0x37, 0xE7);
} // namespace

TJPingVC::TJPingVC(QObject *parent)
    : TJPingList(parent)
{
}

void TJPingVC::viewDidLoad()
{
    TJPingList::viewDidLoad();
    _initUI();
}

void TJPingVC::_initUI()
{
    static_cast<View *>(view())->setBackgroundColor(Qt::transparent);
    picView()->setParent(view());
    picView()->show();
    // The sort and the option titles are set before the menu is made and before the first page is
    // requested, since the menu asks this object for its options and loadPage reads m_flag.
    m_flag = 1;
    m_menuArr = {QStringLiteral("按时间"), QStringLiteral("按热度")};
    topView()->setParent(view());
    topView()->show();
    tableView()->registerCell(TJPingCell::kReuseIdentifier, [] { return new TJPingCell; });
    tableView()->setBackgroundColor(Qt::transparent);
    setShowRefreshHeader(true);
    tableViewDidTriggerHeaderRefresh();
    inputView()->setParent(view());
    inputView()->show();
    layoutViews();
}

void TJPingVC::layoutViews()
{
    // In points, at the window's point scale.
    const PointScale::Frames at(view());
    PointScale::applyToPage(topView(), at.scale());
    // Fonts and arrow are set again on each layout because their sizes depend on the scale, which
    // can differ from the one the menu was made at.
    menu()->setTitleFont(Font::systemFontOfSize(at.px(12), QFont::Bold));
    menu()->setOptionFont(Font::systemFontOfSize(at.px(12)));
    menu()->setArrowImage(menu()->arrowView()->imageName(), QSizeF(at.px(15), at.px(15)));
    const double w = at.width();
    const double h = at.height();
    // heightThatFits comes in widget pixels, so it is turned into points here to be used with the
    // other measures; at() scales it back.
    const double inputH = at.pt(inputView()->heightThatFits());
    at(inputView(), QRectF(0, h - inputH, w, inputH));
    // The banner is a band as high as its art across the column: its words stand at the size
    // of the comments under it, and the band's colour carries the art's ends to the sides.
    const double bannerH = 44;
    at(picView(), QRectF(0, 0, w, bannerH));
    at(topView(), QRectF(0, bannerH + 10, w, 30));
    // The title is a direct child of the line, and findChild prefers the most direct match, so it
    // is found ahead of labels nested deeper. Another Label put directly into the line could be
    // taken for it.
    if (auto *title = topView()->findChild<Label *>())
        at(title, QRectF(16, 0, 100, 30));
    at(menu(), QRectF(w - 96, 0, 80, 30));
    // The list starts at 44 + 10 + 30 = 84 points. With a page 600 high and a bar of 50 it gets
    // 466; on a page too low for all parts the height stops at 0 instead of going negative.
    const double top = bannerH + 10 + 30;
    at(tableView(), QRectF(0, top, w, std::max(0.0, h - inputH - top)));
}

ImageView *TJPingVC::picView()
{
    if (!m_picView) {
        auto *banner = new ImageView(NSStringURLEncode::getImagePath(QStringLiteral("tj_tab_ping_topPic.png")));
        banner->setContentMode(ImageView::ContentMode::ScaleAspectFit);
        banner->setBackgroundColor(kBannerBand);
        banner->setUserInteractionEnabled(true);
        banner->setAccessibleName(kRulesTitle);
        // The banner belongs to the view's widget tree, so the tap action holds the controller
        // weakly and does nothing once it is gone.
        QPointer<TJPingVC> self(this);
        banner->setTapAction([self] {
            if (self)
                self->goToRoleVC();
        });
        m_picView = banner;
    }
    return m_picView;
}

View *TJPingVC::topView()
{
    if (!m_topView) {
        auto *line = new View;
        line->setBackgroundColor(Qt::transparent);
        auto *title = new Label(QStringLiteral("游戏点评"), line);
        title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        title->setTextColor(Qt::black);
        title->setFont(Font::systemFontOfSize(15, QFont::Medium));
        menu()->setParent(line);
        menu()->show();
        m_topView = line;
    }
    return m_topView;
}

DropDownMenu *TJPingVC::menu()
{
    if (!m_menu) {
        auto *menu = new DropDownMenu;
        menu->setFrame(QRectF(0, 0, 80, 30));
        menu->setDataSource(this);
        menu->setDelegate(this);
        menu->setBackgroundColor(Qt::transparent);
        // Must agree with the starting m_flag of 1, the index of this title in m_menuArr;
        // otherwise the menu would name one order while the list shows the other.
        menu->setTitle(QStringLiteral("按热度"));
        menu->setTitleColor(SystemColor::darkGray);
        menu->setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        menu->setTitleInsets(EdgeInsets{0, 15, 0, 0});
        menu->setArrowImage(NSStringURLEncode::getImagePath(QStringLiteral("tj_tab_autoArrow.png")), QSizeF(15, 15));
        menu->setOptionTextColor(SystemColor::darkGray);
        menu->setOptionBackgroundColor(QColor(240, 240, 240));
        menu->setSeparatorColor(Qt::white);
        menu->setCheckColor(TJPalette::purple);
        m_menu = menu;
    }
    return m_menu;
}

void TJPingVC::goToRoleVC()
{
    NavigationController *navigation = navigationController();
    // Checked before the page is made, so that no page is left without an owner.
    if (!navigation)
        return;
    auto *page = new TJSuWebVC;
    page->setName(kRulesTitle);
    page->setUrl(TJEndpoints::url(TJEndpoints::Agreement_yz));
    page->setIsShowSuperVc(true);
    navigation->pushViewController(page, true);
}

void TJPingVC::loadPage(int number)
{
    loadPingPage(TJEndpoints::Sdkcomments_get, {{QStringLiteral("px"), m_flag}}, number);
}

TableViewCell *TJPingVC::cellForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on _initUI having registered a factory for this identifier that makes
    // TJPingCell objects.
    auto *cell = static_cast<TJPingCell *>(tableView->dequeueReusableCell(TJPingCell::kReuseIdentifier));
    cell->setModel(modelAt(indexPath.row));
    cell->setMyVC(this);
    return cell;
}

double TJPingVC::heightForRowAt(TableView *tableView, const IndexPath &indexPath)
{
    const TJPingModelRef model = modelAt(indexPath.row);
    // A null record is measured as an empty comment, so a row that could not be read still has a
    // height.
    return TJPingCell::heightFor(model ? *model : TJPingModel(), tableView->width(), PointScale::of(tableView));
}

void TJPingVC::didSelectRowAt(TableView *tableView, const IndexPath &indexPath)
{
    // Deselects before the checks, so the row does not stay selected when nothing is opened.
    tableView->deselectRow(indexPath);
    const TJPingModelRef model = modelAt(indexPath.row);
    NavigationController *navigation = navigationController();
    if (!model || !navigation)
        return;
    auto *replies = new TJPingTwoVC;
    // Set before the push, because the reply screen asks for its first page as its view loads and
    // takes the comment's Id from this record. Both screens hold the same object, so a like given
    // there changes this row's record too.
    replies->setHeadModel(model);
    navigation->pushViewController(replies, true);
}

int TJPingVC::numberOfOptionsInMenu(DropDownMenu *)
{
    return int(m_menuArr.size());
}

QString TJPingVC::titleForOption(DropDownMenu *, int index)
{
    // An index outside the list gives an empty title.
    return m_menuArr.value(index);
}

double TJPingVC::heightForOption(DropDownMenu *, int)
{
    // Points, as the menu's title is.
    return 30 * PointScale::of(view());
}

// A page of the other order still on its way is dropped when it comes: the new first page
// starts a new list.
void TJPingVC::menuDidSelectOption(DropDownMenu *, int index)
{
    if (index < 0 || index >= m_menuArr.size())
        return;
    // The option's index is itself the sort value sent as "px", so reordering m_menuArr would
    // change what each option asks for.
    m_flag = index;
    loadPage(1);
}
