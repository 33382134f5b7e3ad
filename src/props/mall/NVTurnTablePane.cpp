#include "NVTurnTablePane.h"

#include "NVPropsPalette.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NVEventHandleViewModel.h"
#include "NVFloatTipView.h"
#include "NVPieceTurnView.h"
#include "NVPropsPaneCell.h"
#include "NVPropsStyle.h"
#include "NVScale.h"
#include "NVTurnTableGiftView.h"
#include "NVTurnTableRun.h"
#include "NVTurnTableWheel.h"
#include "StatusToast.h"
#include "TextBlock.h"
#include "TextView.h"
#include "ViewLayer.h"
#include "Window.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {

const QString KanHei = QStringLiteral("FZLanTingKanHei-R-GBK");
const QString ZhengHei = QStringLiteral("FZZhengHeiS-B-GB");

// Landscape: the wheel and its stand stand inside the content art (245 high, its inner rule 6
// in from each edge), below the draw-count badge in its corner and far enough right that the
// badge (placed in points) keeps a clear gap to the rim at every size, drawn this much
// smaller than the art: its rim 4 below the rule at the top, its stand's foot above the rule
// at the bottom.
constexpr double LandscapeWheelZoom = 0.8;
constexpr double LandscapeWheelLeft = 47;
constexpr double LandscapeWheelTop = 10;
// Portrait: below the panel's top border, its stand ending over the rule box.
constexpr double PortraitWheelZoom = 0.9;
constexpr double PortraitWheelTop = 14;
// Gaps between the wheel and the rule box, and between the box and the content art's border.
constexpr double RuleBoxGap = 3;
constexpr double RuleBoxMargin = 4;
// Landscape: the title's inset from the rule box's sides.
constexpr double TitleInset = 12;

} // namespace

NVTurnTablePane::NVTurnTablePane(NVPropsPaneCell *cell, NVEventHandleViewModel *handleModel, ImageView *contentImage,
                                 Kind kind)
    : QObject(cell)
    , m_cell(cell)
    , m_handleModel(handleModel)
    , m_contentImage(contentImage)
    , m_kind(std::move(kind))
    , m_landscape(cell->isLandscape())
{
}

NVTurnTablePane::Kind NVTurnTablePane::welfare()
{
    return {.drawPath = QStringLiteral("/getprop/welfare"),
            .popUpType = 12,
            .wheelArt = QStringLiteral("NVFUNSDK.bundle/mall/turnable_welfare"),
            .hubArt = QStringLiteral("NVFUNSDK.bundle/mall/bg_welfareitem"),
            .hubOrigin = QPointF(92, 90),
            .ruleTextBuilt = QSizeF(135, 134),
            .ruleTextBound = QSizeF(138, 134),
            .banner = true};
}

NVTurnTablePane::Kind NVTurnTablePane::superTurnTable()
{
    return {.drawPath = QStringLiteral("/getprop/superwelfare"),
            .popUpType = 13,
            .wheelArt = QStringLiteral("NVFUNSDK.bundle/mall/turnable_super"),
            .hubArt = QStringLiteral("NVFUNSDK.bundle/mall/bg_superwelfareitem"),
            .hubOrigin = QPointF(94, 88),
            .ruleTextBuilt = QSizeF(140, 130),
            .ruleTextBound = QSizeF(145, 128),
            .banner = false};
}

// A run under way is left to end by itself: it still shows the prizes of its draw.
NVTurnTablePane::~NVTurnTablePane() = default;

double NVTurnTablePane::s(double length) const
{
    return NVPropsStyle::scale(m_landscape, length);
}

double NVTurnTablePane::pt(double length) const
{
    return NVPropsStyle::points(m_landscape, length);
}

QRect NVTurnTablePane::frame(double x, double y, double width, double height) const
{
    return NVPropsStyle::frame(m_landscape, x, y, width, height);
}

double NVTurnTablePane::wheelZoom() const
{
    return m_landscape ? LandscapeWheelZoom : PortraitWheelZoom;
}

double NVTurnTablePane::w(double length) const
{
    return s(length * wheelZoom());
}

double NVTurnTablePane::ruleBoxLeft() const
{
    return m_landscape ? m_turnableBg->geometry().right() + 1 + s(RuleBoxGap) : s(40);
}

double NVTurnTablePane::ruleBoxWidth() const
{
    // Landscape: from the wheel to the content art's right border.
    if (!m_landscape || !m_contentImage)
        return s(186);
    return m_contentImage->geometry().right() + 1 - s(RuleBoxMargin) - ruleBoxLeft();
}

Button *NVTurnTablePane::lotteryButton(const QString &title)
{
    auto *button = new Button(m_cell);
    button->setTitle(title);
    button->setTitleColor(NVPropsPalette::ButtonTitle);
    button->setFont(NVPropsStyle::font(m_landscape, ZhengHei, 11));
    button->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/mall/btn_lottery_normal"), Button::Normal);
    button->setBackgroundImage(QStringLiteral("NVFUNSDK.bundle/mall/btn_lottery_normal"), Button::Highlighted);
    return button;
}

void NVTurnTablePane::drawIt()
{
    NVPropsPaneCell *cell = m_cell;
    const QRect content = m_contentImage ? m_contentImage->geometry() : QRect();
    if (m_contentImage)
        m_contentImage->setImageName(QStringLiteral("NVFUNSDK.bundle/mall/bg_con_turnable"));

    m_turnableBg = new ImageView(m_kind.wheelArt, cell);
    m_turnableBg->setUserInteractionEnabled(true);
    // 281 high rather than 285 in units of its art, so that its stand ends where the art does.
    if (m_landscape)
        m_turnableBg->setGeometry(ViewLayer::snapped(QRectF(content.left() + s(LandscapeWheelLeft),
                                                            content.top() + s(LandscapeWheelTop), w(265), w(281))));
    else
        // Drawn smaller than its frame (30 to 295), it stands in the frame's middle, so the
        // blank beside it is shared between its sides rather than left in a column at its right.
        m_turnableBg->setGeometry(
            ViewLayer::snapped(QRectF(s(30) + (s(265) - w(265)) / 2, s(PortraitWheelTop), w(265), w(281))));
    const QRect wheel = m_turnableBg->geometry();

    // At the wheel's upper right, over its rim, at the wheel's own zoom: its art is the rim's shine.
    m_floatImg = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/img_handshank"), cell);
    m_floatImg->setGeometry(
        ViewLayer::snapped(QRectF(wheel.right() + 1 - w(80), wheel.top() + w(12), w(58), w(52))));

    m_welfareNumsBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/frame_welfare_key"), cell);
    if (m_landscape)
        m_welfareNumsBg->setGeometry(QRect(content.left() + qRound(pt(2)), content.top() + qRound(pt(2)),
                                           qRound(s(70)), qRound(s(27))));
    else
        m_welfareNumsBg->setGeometry(QRect(qRound(s(266)), qRound(pt(5)), qRound(s(70)), qRound(s(27))));
    m_welfareNums = NVPropsStyle::label(m_welfareNumsBg, m_landscape, KanHei, 12, QColor(164, 70, 56), Qt::AlignCenter);
    m_welfareNums->setGeometry(QRect(qRound(s(26)), 0, m_welfareNumsBg->width() - qRound(s(26)),
                                     m_welfareNumsBg->height()));

    if (m_landscape && m_kind.banner) {
        // Over the rule box's top band, centred on it.
        m_advertBg = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/bg_welfareadvi"), cell);
        m_advertBg->setUserInteractionEnabled(true);
        m_advertBg->setGeometry(QRect(qRound(ruleBoxLeft() + (ruleBoxWidth() - s(146)) / 2),
                                      qRound(content.top() + s(2)), qRound(s(146)), qRound(s(43))));
    }

    m_welfareBg = new ImageView(m_landscape ? QStringLiteral("NVFUNSDK.bundle/mall/frame_welfaregift")
                                            : QStringLiteral("NVFUNSDK.bundle/portrait/frame_welfaregift"),
                                cell);
    m_welfareBg->setUserInteractionEnabled(true);
    // Landscape: 198 high, or less where the draw buttons (from 30 above the content art's
    // foot) would stand on its lower border: it ends 4 above them.
    if (m_landscape)
        m_welfareBg->setGeometry(QRect(qRound(ruleBoxLeft()), qRound(content.top() + s(20)), qRound(ruleBoxWidth()),
                                       qRound(std::min(s(198), content.bottom() + 1 - s(30) - s(4) - content.top() - s(20)))));
    else // Ends above the pane's bottom plate (from 361 down), whose rod it would cover.
        m_welfareBg->setGeometry(frame(40, 268, 208, 88));
    // One line on the box's title band: a longer title gets a smaller font.
    m_giftTitle = NVPropsStyle::label(m_welfareBg, m_landscape, KanHei, 13, NVPropsPalette::BoxTitle,
                                      Qt::AlignLeft | Qt::AlignVCenter);
    m_giftTitle->setGeometry(m_landscape ? frame(TitleInset, 37, 135, 15) : frame(12, 8, 190, 15));
    m_giftContent = new TextView(m_welfareBg);
    // Longer rules scroll under a finger or the wheel, under the thin cue rather than a bar
    // across the box's art.
    m_giftContent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_giftContent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_giftContent->setShowsScrollIndicator(true);
    m_giftContent->setFont(NVPropsStyle::font(m_landscape, KanHei, 10));
    m_giftContent->setTextColor(QColor(164, 70, 56));
    const QSizeF built = m_landscape ? m_kind.ruleTextBuilt : QSizeF(190, 100);
    m_giftContent->setGeometry(QRect(m_giftTitle->geometry().left(), m_giftTitle->geometry().bottom() + 1,
                                     qRound(s(built.width())), qRound(s(built.height()))));

    m_lotteryBtnfive = lotteryButton(QStringLiteral("点击五连抽"));
    if (m_landscape)
        m_lotteryBtnfive->setGeometry(QRect(qRound(content.right() + 1 - s(76)), qRound(content.bottom() + 1 - s(30)),
                                            qRound(s(68)), qRound(s(26))));
    else
        m_lotteryBtnfive->setGeometry(
            QRect(qRound(s(260)), qRound(wheel.bottom() + 1 + s(5)), qRound(s(68)), qRound(s(26))));
    m_lotteryBtnOne = lotteryButton(QStringLiteral("点击单抽"));
    const QRect five = m_lotteryBtnfive->geometry();
    if (m_landscape)
        m_lotteryBtnOne->setGeometry(QRect(qRound(five.left() - s(86)), five.top(), five.width(), five.height()));
    else
        m_lotteryBtnOne->setGeometry(
            QRect(five.left(), qRound(five.bottom() + 1 + s(12)), five.width(), five.height()));
    connect(m_lotteryBtnOne, &Button::clicked, this, &NVTurnTablePane::lotteryOneBtnClick);
    connect(m_lotteryBtnfive, &Button::clicked, this, &NVTurnTablePane::lotteryFiveBtnClick);

    // The pieces turn about the disc's centre, 126.5 units below the art's top: 14 above the
    // middle of its 281.
    m_pieces = NVTurnTableWheel::build(m_turnableBg, m_landscape, QSizeF(93, 118), w(14),
                                       QStringLiteral("NVFUNSDK.bundle/mall/arrow_welfare"), wheelZoom());
    for (NVPieceTurnView *piece : std::as_const(m_pieces))
        connect(piece, &NVPieceTurnView::tipRequested, this, [this](NVPieceTurnView *p) { showPieceTip(p); });

    m_centerMasking = new ImageView(QStringLiteral("NVFUNSDK.bundle/mall/bg_turmable_cmasking"), m_turnableBg);
    m_centerMasking->setUserInteractionEnabled(true);
    m_centerMasking->setGeometry(
        ViewLayer::snapped(QRectF(w(m_kind.hubOrigin.x()), w(m_kind.hubOrigin.y()), w(77), w(77))));
    m_centerPropsBg = new ImageView(m_kind.hubArt, m_centerMasking);
    m_centerPropsBg->setUserInteractionEnabled(true);
    m_centerPropsBg->setGeometry(QRect(QPoint(), m_centerMasking->size()));
    m_centerImg = new ImageView(m_centerMasking);
    m_centerImg->setUserInteractionEnabled(true);
    m_centerImg->setAccessibleName(QStringLiteral("奖品说明"));
    m_centerImg->setGeometry(ViewLayer::snapped(QRectF(w(23), w(22), w(30), w(30))));
    m_centerImg->setTapAction([this] { tapCenterImg(); });
}

QList<QWidget *> NVTurnTablePane::wheelViews() const
{
    QList<QWidget *> views{m_turnableBg, m_floatImg, m_welfareBg, m_welfareNumsBg, m_lotteryBtnOne, m_lotteryBtnfive};
    if (m_advertBg)
        views << m_advertBg;
    return views;
}

std::shared_ptr<NVTurnTablePropsModel> NVTurnTablePane::bind(const QString &menuId, const NVMenuTable &data)
{
    const auto record = menuId == QLatin1String("12") ? menuRecord<NVTurnTablePropsModel>(data, menuId) : nullptr;
    if (record) {
        const WTMenu_Info &info = record->menu_info;
        bindMenu({record->menu_id, info.title, info.rule_content, info.welfare_nums, info.items, info.rare_items});
    }
    return record;
}

bool NVTurnTablePane::bindMenu(const Menu &menu)
{
    m_menuId = menu.menuId;
    const bool empty = menu.items.isEmpty();
    m_ended = empty;
    for (QWidget *view : wheelViews())
        view->setVisible(!empty);
    if (empty)
        return false;

    m_welfareNums->setText(QString::number(menu.count));
    // The wheel's pieces stand for exactly eight prizes; any other count leaves them as they are.
    if (menu.items.size() == m_pieces.size()) {
        // A prize with its amount: the piece's font, smaller where a longer name and amount need
        // it to stand whole, down to the panes' smallest text as drawn at this size (in whole
        // pixels, so rounding never stops it a pixel short); past that, cut in the middle.
        const QFont nameFont = Font::systemFontOfSize(s(9), QFont::Bold);
        const double leastNameScale =
            (NVPropsStyle::textPixels(m_landscape, NVPropsStyle::SmallTextSize) - 0.5) / nameFont.pixelSize();
        for (int i = 0; i < m_pieces.size(); ++i) {
            const Items &item = menu.items.at(i);
            m_pieces[i]->setItem(item);
            Label *name = m_pieces[i]->name();
            name->setLineBreakMode(Qt::ElideMiddle);
            name->setText(QStringLiteral("%1 * %2").arg(item.name, QString::number(item.amount)));
            NVPropsStyle::fitOnOneLine(name, nameFont, leastNameScale);
            m_pieces[i]->update();
        }
    }
    m_hubPrize = menu.hubPrize;
    m_centerImg->setImageWithURL(QUrl(menu.hubPrize.icon));
    m_giftTitle->setText(menu.title);
    m_giftContent->setText(menu.ruleContent);
    placeTexts();
    return true;
}

void NVTurnTablePane::placeTexts()
{
    // Landscape: the title runs across the box inside its border ornaments; a long one is set
    // down to a little over half its size, to stand whole on the box's one title line.
    const double width = m_landscape ? m_welfareBg->width() - s(2 * TitleInset) : s(190);
    m_giftTitle->resize(qRound(width), m_giftTitle->height());
    NVPropsStyle::fitOnOneLine(m_giftTitle, NVPropsStyle::font(m_landscape, KanHei, 13), 0.56);
    const int height = int(std::ceil(TextBlock::measure(m_giftTitle->text(), m_giftTitle->font(), width, 1).height())
                           + NVPropsStyle::points(m_landscape, 5));
    if (m_landscape)
        m_giftTitle->setGeometry(QRect(qRound(s(TitleInset)), qRound(s(34)), qRound(width), height));
    else
        m_giftTitle->setGeometry(QRect(qRound(s(12)), qRound(s(8)), qRound(width), height));
    const QRect title = m_giftTitle->geometry();
    // The rules scroll inside the box's border, and show whole lines there.
    const int left = qRound(title.left() - s(4));
    const int top = qRound(title.bottom() + 1 - s(4));
    const int rulesWidth = m_welfareBg->width() - left - qRound(s(BoxBorder));
    const double bound = m_landscape ? s(m_kind.ruleTextBound.height()) : s(100);
    const double room = std::min(bound, m_welfareBg->height() - s(BoxBorder) - top);
    fitRules(rulesWidth, room);
    const double margins = 2 * m_giftContent->document()->documentMargin();
    const double line = QFontMetricsF(m_giftContent->font()).lineSpacing();
    const double lines = std::max(1.0, std::floor((room - margins) / line));
    m_giftContent->setGeometry(QRect(left, top, rulesWidth, int(std::ceil(margins + lines * line))));
}

void NVTurnTablePane::fitRules(int width, double room)
{
    // A smaller font, down to four fifths of the rules' own, rather than lines hidden below the
    // box's border; longer rules than that scroll.
    const QFont own = NVPropsStyle::font(m_landscape, KanHei, 10);
    const int smallest = std::max(1, int(std::ceil(own.pixelSize() * 0.8)));
    QTextDocument probe;
    probe.setDocumentMargin(m_giftContent->document()->documentMargin());
    probe.setPlainText(m_giftContent->text());
    probe.setTextWidth(width);
    QFont font = own;
    for (int size = own.pixelSize(); size >= smallest; --size) {
        font.setPixelSize(size);
        probe.setDefaultFont(font);
        if (probe.size().height() <= room)
            break;
    }
    m_giftContent->setFont(font);
}

void NVTurnTablePane::lotteryOneBtnClick()
{
    draw(QStringLiteral("1"), OneDrawStop);
}

void NVTurnTablePane::lotteryFiveBtnClick()
{
    draw(QStringLiteral("5"), FiveDrawStop);
}

void NVTurnTablePane::setDrawState(DrawState state)
{
    m_drawState = state;
    const bool idle = state == DrawState::Idle;
    m_lotteryBtnOne->setUserInteractionEnabled(idle);
    m_lotteryBtnfive->setUserInteractionEnabled(idle);
}

void NVTurnTablePane::draw(const QString &turnTime, int stopValue)
{
    // One draw at a time: a tap while one is asked for or running does nothing.
    if (m_drawState != DrawState::Idle || !m_cell)
        return;
    setDrawState(DrawState::Requesting);
    m_tempGiftArray.clear();
    QPointer<NVTurnTablePane> self(this);
    // A refusal, a failure and a reply without prizes all end here: the buttons come back.
    m_handleModel->getpropWelfareWithMenuID(
        m_menuId, turnTime, m_cell->userInfo(), m_kind.drawPath,
        [self, stopValue](const QList<Items> &items) {
            if (!self)
                return;
            self->m_tempGiftArray = items;
            self->lotteryActionWithStopTime(stopValue);
        },
        [self](const QString &message) {
            StatusToast::props().show(message);
            if (self)
                self->setDrawState(DrawState::Idle);
        });
}

void NVTurnTablePane::lotteryActionWithStopTime(int stopValue)
{
    setDrawState(DrawState::Running);
    if (m_startTimer)
        m_startTimer->cancel();
    // The end reaches the pane and its cell only while they exist; the prizes travel with it.
    QPointer<NVTurnTablePane> self(this);
    QPointer<NVPropsPaneCell> cell = m_cell;
    const QList<Items> prizes = m_tempGiftArray;
    const QString menuId = m_menuId;
    const qint64 type = m_kind.popUpType;
    m_startTimer = NVTurnTableRun::start(m_pieces, stopValue, DrawTickMs, [self, cell, prizes, menuId, type] {
        if (self) {
            self->m_startTimer.reset();
            self->setDrawState(DrawState::Idle);
        }
        if (cell) {
            if (const NVPaneEventBlock block = cell->eventHandlerBlock())
                block(1, menuId);
        }
        auto *popUp = new NVTurnTableGiftView;
        popUp->binData(prizes, type);
        popUp->moreBlock = [] {};
        popUp->show();
    });
}

void NVTurnTablePane::tapCenterImg()
{
    showHubTip(m_centerImg, m_hubPrize);
}

void NVTurnTablePane::showHubTip(QWidget *tapped, const Items &prize)
{
    auto *tip = new NVFloatTipView(m_landscape);
    tip->setModel(prize);
    tip->showBeside(m_cell, tapped, m_landscape ? NVScaleLandscape : NVScalePortrait);
}

void NVTurnTablePane::showPieceTip(NVPieceTurnView *piece)
{
    NVTurnTableWheel::showPieceTip(piece, m_cell, m_landscape);
}
