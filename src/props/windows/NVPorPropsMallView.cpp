/*
 * Assembles the portrait mall window from a panel with title plate, rule text and tab strip, a
 * content table below and a close button. The strip and content controllers are created on first
 * access and owned by the window, so drawIt can simply ask for their views and put them in place.
 * Once everything is placed, wireMenuAndContent connects the two. showMenuArt then adapts the
 * title plate and rule text to the menu being shown.
 */
#include "NVPorPropsMallView.h"

#include "Button.h"
#include "CollectionView.h"
#include "ImageView.h"
#include "Label.h"
#include "NVPorMallContentController.h"
#include "NVPorMallMenuCell.h"
#include "NVPorMallMenuView.h"
#include "NVPropsStyle.h"
#include "TableView.h"
#include "Value.h"

NVPorPropsMallView::NVPorPropsMallView()
    : NVPropsMallWindow(false)
{
    drawIt();
}

void NVPorPropsMallView::drawIt()
{
    m_mainBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/bgcon_supermall"), this);
    m_mainBg->setUserInteractionEnabled(true);
    m_mainBg->setGeometry(frame(0, 42, 375, 545));
    m_titleBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/portrait/por_shoptitlebg"), m_mainBg);
    m_titleBg->setGeometry(frame(0, 12, 215, 86));
    // The pane reaches 18 units below the panel's bottom edge; on the window, so it is not cut there.
    TableView *contentTable = dataVC()->tableView();
    contentTable->setParent(this);
    // The top is at 160 and the bottom at 605, while the panel ends at 42 + 545 = 587.
    contentTable->setGeometry(frame(0, 42 + 118, 375, 445));
    // QWidget::setParent hides a widget, so it has to be shown again after the move; the same goes
    // for the strip below.
    contentTable->show();
    QWidget *strip = propsMenuVC()->collectionView();
    strip->setParent(m_mainBg);
    // Measured inside the panel: 42 + 77 = 119 in the window, and 41 high, so the strip ends at
    // 160, exactly where the table begins.
    strip->setGeometry(frame(36, 77, 309, 41));
    strip->show();
    m_topTipLabel = NVPropsStyle::label(m_mainBg, false, QStringLiteral("FZLanTingHeiS-H-GB"), 8,
                                        QColor(218, 214, 211), Qt::AlignLeft | Qt::AlignVCenter, 0);
    m_topTipLabel->setGeometry(frame(210, 42, 140, 45));
    m_closeButton = makeCloseButton(this, QStringLiteral("NVFUNSDK.bundle/portrait/main_hallclose"),
                                    QRectF(0, 601, 66, 66));
    // Stays last, when the strip, the table and the labels that a menu change writes to exist.
    wireMenuAndContent();
}

NVPropsTabMenu *NVPorPropsMallView::menu()
{
    return propsMenuVC();
}

NVPropsContentController *NVPorPropsMallView::content()
{
    return dataVC();
}

NVPorMallMenuView *NVPorPropsMallView::propsMenuVC()
{
    if (!m_propsMenuVC) {
        m_propsMenuVC = new NVPorMallMenuView;
        m_propsMenuVC->setParent(this);
        CollectionView *collection = stripCollectionView(MenuTabWidth, 41);
        // Registered under the name that NVPorMallMenuView passes to its strip; the two strings
        // must match, or no tab can be dequeued. It is done before the view is handed over, as the
        // strip may ask for cells from then on.
        collection->registerCell(QStringLiteral("NVPorMallMenuCell"), [] { return new NVPorMallMenuCell; });
        m_propsMenuVC->setCollectionView(collection);
    }
    return m_propsMenuVC;
}

NVPorMallContentController *NVPorPropsMallView::dataVC()
{
    if (!m_dataVC) {
        m_dataVC = new NVPorMallContentController;
        m_dataVC->setParent(this);
    }
    return m_dataVC;
}

void NVPorPropsMallView::showMenuArt(const NVJHMenuItem &item, const NVMenuTable &data)
{
    const qint64 id = Value::integerValue(item.menu_id);
    // Any other id gets the default plate and returns before the rule text is touched.
    if (id < 11 || id > 15) {
        m_titleBg->setImageName(QStringLiteral("NVFUNSDK.bundle/portrait/por_shoptitlebg"));
        return;
    }
    // Ids 14 and 15 have plates of their own; 11 to 13 share the default one.
    if (id == 14)
        m_titleBg->setImageName(QStringLiteral("NVFUNSDK.bundle/portrait/por_tqtitlebg"));
    else if (id == 15)
        m_titleBg->setImageName(QStringLiteral("NVFUNSDK.bundle/portrait/por_bugtitlebg"));
    else
        m_titleBg->setImageName(QStringLiteral("NVFUNSDK.bundle/portrait/por_shoptitlebg"));
    // With no record for the entry the text is set empty, so the previous menu's rule does not
    // stay on show.
    const auto record = data.value(item.menu_id);
    m_topTipLabel->setAttributedText(NVPropsStyle::contentText(false, record ? record->rule_1 : QString()));
}
