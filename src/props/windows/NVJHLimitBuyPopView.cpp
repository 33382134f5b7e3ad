#include "NVJHLimitBuyPopView.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "KeyFocus.h"
#include "NVJHPropsButton.h"
#include "NVPropsPalette.h"
#include "NVPropsTabBand.h"
#include "ScrollView.h"

#include <algorithm>
#include <cmath>

NVJHLimitBuyPopView::NVJHLimitBuyPopView()
    : m_backBg(new ImageView(this))
    , m_closeBtn(new Button(this))
    , m_titleBg(new ImageView(this))
    , m_contentBg(new ImageView(this))
    , m_scrollView(new ScrollView(this))
    , m_toLimitBuyView(new Button(this))
{
    connect(m_toLimitBuyView, &Button::clicked, this, &NVJHLimitBuyPopView::toLimitBuyViewClick);
    KeyFocus::setBackButton(this, m_closeBtn);
    KeyFocus::setDefaultButton(this, m_toLimitBuyView);
    drawIt();
}

void NVJHLimitBuyPopView::drawIt()
{
    const bool landscape = isLandscape();
    NVPropsTabBand::showCues(m_scrollView, landscape, NVPropsTabBand::PopUpCueDepth);
    const QString art = landscape ? QStringLiteral("NVFUNSDK.bundle/gifts/") : QStringLiteral("NVFUNSDK.bundle/portrait/");

    m_backBg->setImageName(art + QStringLiteral("pop_limitbuy_bg"));
    m_backBg->setFrame(landscape ? designFrame(0, 26, 550, 221) : designFrame(0, 26, 375, 274));

    m_closeBtn->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/pop_limitbuy_closebtn"));
    m_closeBtn->setAccessibleName(QStringLiteral("关闭"));
    m_closeBtn->setFrame(landscape ? designFrame(510, 20, 36, 36) : designFrame(335, 20, 36, 36));
    connect(m_closeBtn, &Button::clicked, this, &NVJHLimitBuyPopView::dissmiss);

    m_titleBg->setImageName(art + QStringLiteral("pop_limitbuytitle_bg"));
    // The ribbon stands at the close button, on the top right of the panel.
    m_titleBg->setFrame(landscape ? designFrame(327, 0, 175, 48) : designFrame(160, 0, 175, 48));

    m_contentBg->setImageName(art + QStringLiteral("pop_limitconten_bg"));
    m_contentBg->setFrame(landscape ? designFrame(98, 58, 354, 54) : designFrame(60, 60, 280, 54));

    if (landscape) {
        const QRectF content = m_contentBg->frame();
        m_scrollView->setFrame(QRectF(content.x(), content.bottom() + s(10), content.width(), s(65)));
        m_scrollView->setContentSize(QSizeF(s(445), s(65)));
    } else {
        m_scrollView->setFrame(designFrame(60, 144, 280, 65));
        m_scrollView->setContentSize(QSizeF(s(280), s(65)));
    }

    m_toLimitBuyView->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/gifts/time_btn_normal"));
    TextAttributes go;
    go.font = Font::named(QStringLiteral("YouSheBiaoTiHei"), s(14));
    go.color = QColor(Qt::white);
    go.strokeWidth = -4;
    go.strokeColor = NVPropsPalette::Outline;
    m_toLimitBuyView->setAttributedTitle(AttributedText(QStringLiteral("前往"), go));
    m_toLimitBuyView->setFrame(landscape ? designFrame(284, 194, 75, 26) : designFrame(150, 230, 75, 26));
    binData(m_items);
}

QList<NVJHPropsButton *> NVJHLimitBuyPopView::tiles() const
{
    return m_scrollView->contentView()->findChildren<NVJHPropsButton *>(Qt::FindDirectChildrenOnly);
}

void NVJHLimitBuyPopView::binData(const QList<Items> &items)
{
    m_items = items;
    qDeleteAll(m_scrollView->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    const double step = s(60);
    const double rowWidth = step * items.size();
    // Tiles go leftwards from the right end of the row, which is the strip's right edge
    // while they fit and the content's right edge when they do not, so every tile lies
    // inside the content.
    const double right = std::max(m_scrollView->boundsSize().width(), rowWidth);
    for (int i = 0; i < items.size(); ++i)
        NVJHPropsButton::makeStripTile(m_scrollView->contentView(), isLandscape(),
                                       QRectF(right - step * (i + 1), 0, s(56), s(65)), items.at(i));
    m_scrollView->setContentSize(QSizeF(rowWidth, s(65)));
    // A row longer than the strip shows as many whole tiles as fit, as near the button's axis
    // as the strip allows, with a chevron at an end past which it holds more.
    const double axis = m_toLimitBuyView->frame().center().x() - m_scrollView->frame().x();
    NVPropsTabBand::keepWholeTabs(m_scrollView, isLandscape(), false, step, step - s(56), step - s(56), axis);
    m_scrollView->setContentOffset(m_scrollView->maximumContentOffset());
}

void NVJHLimitBuyPopView::show()
{
    presentCentred(isLandscape() ? QSizeF(s(550), s(248)) : QSizeF(s(375), s(300)));
}

void NVJHLimitBuyPopView::toLimitBuyViewClick()
{
    dismissThen(closeBlock);
}
