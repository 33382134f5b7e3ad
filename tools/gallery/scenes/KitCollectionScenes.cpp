// The kit's collection view: a strip of tabs over a grid of tiles (which shows that it scrolls),
// with a selected item in each, an outlined button title, a label cut in the middle and a label with an inline image.
#include "Gallery.h"

#include "AttributedText.h"
#include "Button.h"
#include "CollectionView.h"
#include "Font.h"
#include "Label.h"
#include "NVScale.h"
#include "Screen.h"
#include "View.h"
#include "Window.h"

namespace {

// One cell class serves both the tab strip and the grid; only the item size and the font given by
// the data source differ.
class TileCell : public CollectionViewCell
{
public:
    Label *label = new Label(this);

    TileCell()
    {
        setCornerRadius(6);
        label->setAlignment(Qt::AlignCenter);
        // Gives a new cell its colours straight away, without waiting for a selection change. The
        // label already exists here, because member initializers run before the constructor body.
        selectedChanged();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        CollectionViewCell::resizeEvent(event);
        label->setGeometry(rect());
    }
    void selectedChanged() override
    {
        // Each property is set for both states, so a cell that loses its selection, or is reused
        // for another item, keeps nothing of the highlighted look; a border width of 0 takes the
        // outline off.
        setBackgroundColor(isSelected() ? QColor(245, 176, 65) : QColor(88, 70, 52));
        label->setTextColor(isSelected() ? QColor(90, 40, 10) : QColor(240, 226, 200));
        setBorder(isSelected() ? 2 : 0, QColor(255, 240, 190));
    }
};

// Parented to the window by the scene, so it lives as long as the window whose collection views
// read from it.
class Tiles : public QObject, public CollectionViewDataSource
{
public:
    Tiles(QObject *parent, QStringList names, double fontSize)
        : QObject(parent)
        , m_names(std::move(names))
        , m_fontSize(fontSize)
    {
    }

    int numberOfItemsInSection(CollectionView *, int) override { return int(m_names.size()); }
    CollectionViewCell *cellForItemAt(CollectionView *view, const IndexPath &path) override
    {
        // The unchecked cast holds because collection() registers "tile" with a factory that makes
        // TileCell. Another identifier or cell type has to be changed in both places.
        auto *cell = static_cast<TileCell *>(view->dequeueReusableCell(QStringLiteral("tile")));
        // Font and text are set on every request, since a dequeued cell may still carry those of
        // another item.
        cell->label->setFont(Font::named(QStringLiteral("PingFangSC-Medium"), m_fontSize));
        cell->label->setText(m_names.at(path.row));
        return cell;
    }

private:
    QStringList m_names;
    double m_fontSize;
};

CollectionView *collection(QWidget *parent, const CollectionViewFlowLayout &layout, Tiles *tiles)
{
    auto *view = new CollectionView(layout, parent);
    // Registered before the data source is set, so the identifier is known by the time the view
    // can ask for cells.
    view->registerCell(QStringLiteral("tile"), [] { return new TileCell; });
    view->setDataSource(tiles);
    view->show();
    return view;
}

} // namespace

GALLERY_SCENE(kit, collection_strip_and_grid, "Kit: tab strip, tile grid, outlined title")
{
    const auto s = [](double x) { return NVScaleCurrent(x); };
    auto *window = new Window;
    window->makeKeyAndVisible();
    const QRectF bounds = Screen::main().bounds();
    // Takes 360 by 330 design units where the screen allows, and otherwise leaves s(10) free on
    // each side. At scale 1 a screen 320 high gives a panel 300 high.
    const QSizeF panelSize(qMin(bounds.width() - s(20), s(360)), qMin(bounds.height() - s(20), s(330)));
    auto *panel = new View(window);
    panel->setBackgroundColor(QColor(48, 38, 30));
    panel->setCornerRadius(s(10));
    panel->setFrame(QRectF(QPointF(bounds.center().x() - panelSize.width() / 2, bounds.center().y() - panelSize.height() / 2),
                           panelSize));
    panel->show();
    const double width = panelSize.width() - s(20);

    CollectionViewFlowLayout stripLayout;
    stripLayout.scrollDirection = CollectionViewFlowLayout::ScrollDirection::Horizontal;
    // Tabs as wide as leaves the ones either side of the centred tab peeking in by a good
    // part; the names they cut read as broken, so the cue along the foot says the strip scrolls.
    stripLayout.itemSize = QSizeF(s(82), s(32));
    stripLayout.minimumLineSpacing = 2;
    stripLayout.minimumInteritemSpacing = 0;
    auto *tabs = new Tiles(window, {"每日礼包", "超值特惠", "限时抢购", "福利转盘", "在线奖励", "赞助等级", "资源商店"}, s(12));
    CollectionView *strip = collection(panel, stripLayout, tabs);
    strip->setFrame(QRectF(s(10), s(10), width, s(32)));
    strip->setShowsScrollIndicator(true);
    // Selected after the frame is set, as centring needs the strip's width. At scale 1 and full
    // panel width the seven tabs take 7 * 82 + 6 * 2 = 586 of a 340 wide strip; tab 4 has its
    // middle at 377, so an offset of 207 centres it, within the limit of 246.
    strip->selectItem({0, 4}, false, CollectionView::CenteredHorizontally);

    CollectionViewFlowLayout gridLayout;
    gridLayout.itemSize = QSizeF(s(56), s(56));
    gridLayout.minimumLineSpacing = s(8);
    gridLayout.minimumInteritemSpacing = s(6);
    gridLayout.sectionInset = EdgeInsets{s(4), s(4), s(4), s(4)};
    QStringList prizes;
    // Enough tiles to overflow the grid. At scale 1 five fit across the 332 left inside the
    // insets, so 23 make five rows, 5 * 56 + 4 * 8 + 8 = 320 high, in a grid 198 high.
    for (int i = 1; i <= 23; ++i)
        prizes << QStringLiteral("奖励%1").arg(i);
    auto *grid = collection(panel, gridLayout, new Tiles(window, prizes, s(11)));
    const double gridTop = s(52);
    // The s(80) kept free below the grid holds the two labels and the claim button, which end
    // s(46) under it.
    const double gridHeight = panelSize.height() - gridTop - s(80);
    grid->setFrame(QRectF(s(10), gridTop, width, gridHeight));
    grid->setShowsScrollIndicator(true);
    grid->selectItem({0, 6});

    auto *name = new Label(panel);
    name->setFont(Font::named(QStringLiteral("PingFangSC-Regular"), s(11)));
    name->setTextColor(QColor(240, 226, 200));
    // At 11 units a glyph the 17 Chinese characters alone need about 187 of the 150 available, so
    // the text is cut; cutting the middle keeps the quantity at the end readable.
    name->setLineBreakMode(Qt::ElideMiddle);
    name->setText(QStringLiteral("超级至尊豪华限定版传说级坐骑兑换券 * 99"));
    name->setFrame(QRectF(s(10), gridTop + gridHeight + s(6), s(150), s(18)));
    name->show();

    auto *notice = new Label(panel);
    notice->setFont(Font::named(QStringLiteral("PingFangSC-Regular"), s(11)));
    notice->setTextColor(QColor(176, 134, 96)); // muted, yet 4.5:1 on the dark panel
    AttributedText lockText;
    // The picture is part of the text run, ahead of the words, so the label lays out both
    // together; the leading space in the string keeps them apart.
    lockText.appendImage(QStringLiteral("NVFUNSDK.bundle/gifts/notice_close"), QRectF(-2, -s(2), s(12), s(12)))
        .append(QStringLiteral(" 等级尚未达到"));
    notice->setAttributedText(lockText);
    notice->setFrame(QRectF(s(10), gridTop + gridHeight + s(28), s(150), s(18)));
    notice->show();

    auto *claim = new Button(panel);
    claim->setBackgroundColorForState(QColor(214, 120, 40), Button::Normal);
    claim->setCornerRadius(s(6));
    claim->setClipsToBounds(true);
    claim->setAttributedTitle(AttributedText(QStringLiteral("领 取"),
                                             TextAttributes{.font = Font::named(QStringLiteral("PingFangSC-Semibold"), s(16)),
                                                            .color = QColor(Qt::white),
                                                            .strokeWidth = -4,
                                                            .strokeColor = QColor(121, 94, 24),
                                                            .shadow = TextShadow{QColor(252, 232, 109), QPointF(0, 1), 0}}));
    // Right-aligned with the grid and ending level with the notice, at s(46) below it. At scale 1
    // and full width it starts at 240, clear of the labels that end at 160; a panel under 280 wide
    // would make them overlap.
    claim->setFrame(QRectF(panelSize.width() - s(10) - s(110), gridTop + gridHeight + s(10), s(110), s(36)));
    claim->show();
}
