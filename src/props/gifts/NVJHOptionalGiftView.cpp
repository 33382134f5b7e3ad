#include "NVJHOptionalGiftView.h"

#include "Button.h"
#include "ImageView.h"
#include "NVJHFixButton.h"
#include "ScrollView.h"

#include <algorithm>

namespace {

// The close button stands out above the chooser's frame art by this much.
constexpr double kCloseOverhang = 10;

} // namespace

NVJHOptionalGiftView::NVJHOptionalGiftView()
    : m_giftView(new ImageView(QStringLiteral("NVFUNSDK.bundle/gifts/time_gift_selectbg"), this))
    , m_scrollView(new ScrollView(m_giftView))
    , m_closeBtn(new Button(this))
{
    connect(m_closeBtn, &Button::clicked, this, &NVJHOptionalGiftView::dissmiss);
    drawIt();
}

void NVJHOptionalGiftView::drawIt()
{
    m_giftView->setUserInteractionEnabled(true);
    m_giftView->setFrame(designFrame(0, kCloseOverhang, 320, 230));
    m_scrollView->setFrame(isLandscape() ? designFrame(43, 40, 260, 150) : designFrame(43, 40, 260, 145));
    m_scrollView->setContentSize(QSizeF(s(260), s(145)));
    // More props than three rows: the cue says the rest lie below.
    m_scrollView->setShowsScrollIndicator(true);
    dressCloseButton(m_closeBtn, 320 - 40, 0);
    m_closeBtn->raise();
    setGiftArray(m_giftArray);
}

NVJHOptionalGiftView::~NVJHOptionalGiftView() = default;

QList<NVJHFixButton *> NVJHOptionalGiftView::tiles() const
{
    return m_scrollView->contentView()->findChildren<NVJHFixButton *>(Qt::FindDirectChildrenOnly);
}

void NVJHOptionalGiftView::setGiftArray(const QList<Optional_Gift> &giftArray)
{
    m_giftArray = giftArray;
    qDeleteAll(m_scrollView->contentView()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    for (int i = 0; i < m_giftArray.size(); ++i) {
        Optional_Gift &prop = m_giftArray[i];
        prop.state = 2;
        auto *tile = new NVJHFixButton(m_scrollView->contentView(), isLandscape());
        // Placed first: the tile's name keeps inside the tile's height.
        tile->setFrame(designFrame(93 * (i % 3), 75 * (i / 3), 50, 65));
        tile->setModel(prop);
        if (!isLandscape())
            tile->bindModel(prop);
        connect(tile, &Button::clicked, this, [this, tile] { ClickFixView(tile); });
        tile->QWidget::show();
    }
    // As high as the rows of tiles reach: a full last row leaves no empty one to scroll to,
    // and three rows or fewer fit the box without a cue.
    const qsizetype rows = (m_giftArray.size() + 2) / 3;
    const double height = rows > 0 ? 75.0 * double(rows - 1) + 65 : 0;
    m_scrollView->setContentSize(QSizeF(s(260), s(height)));
    // Tiles that leave the box blank stand in the card's middle: a short grid between the
    // ribbon and the card's foot, a row of one or two under the ribbon's centre.
    const qsizetype columns = std::min<qsizetype>(m_giftArray.size(), 3);
    const double width = columns > 0 ? 93.0 * double(columns - 1) + 50 : 0;
    const QRectF box = m_scrollView->frame();
    const double top = std::clamp(m_giftView->height() / 2 - box.y() - s(height) / 2, 0.0,
                                  std::max(0.0, box.height() - s(height)));
    const double left = std::max(0.0, m_giftView->width() / 2 - box.x() - s(width) / 2);
    m_scrollView->setContentInset(EdgeInsets{top, columns < 3 ? left : 0, 0, 0});
    m_scrollView->setContentOffset(m_scrollView->minimumContentOffset());
}

void NVJHOptionalGiftView::show()
{
    // Black at half alpha under the blur.
    presentCentred(QSizeF(s(320), s(230 + 2 * kCloseOverhang)), 0.5);
}

void NVJHOptionalGiftView::ClickFixView(NVJHFixButton *tile)
{
    // A second tap while the removal is queued must not pick a second prop.
    if (isDismissed() || !tile || !tile->model())
        return;
    const Optional_Gift chosen = *tile->model();
    const std::function<void(const Optional_Gift &)> block = chooseBlock;
    dissmiss();
    if (block)
        block(chosen);
}
