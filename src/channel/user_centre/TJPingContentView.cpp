/*
 * Draws one comment or reply and sends the like request. Setting a record fills the labels and
 * pictures, then runs the layout by hand, because a new record changes positions without changing
 * the view's size. Height measurement and layout share one text-measuring helper and the same
 * constants, so a change to the vertical spacing must be made in both. The like state is kept in
 * the shared record rather than in the view, so a reply that arrives after the view has moved on
 * to another record still updates the right comment.
 */
#include "TJPingContentView.h"

#include "Button.h"
#include "Font.h"
#include "ImageView.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "NavigationController.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJPalette.h"
#include "TJSuWebVC.h"
#include "TamHrzNetTool.h"
#include "UIColorPymExtention.h"
#include "UIImageViewTJExtension.h"
#include "Value.h"
#include "ViewController.h"

#include <QTransform>

using TJAPICommon::put;

namespace {
constexpr double kMargin = 16;
constexpr double kLikeLine = 30;
constexpr double kRibbon = 76;
constexpr double kBadgeW = 50;
constexpr double kBadgeH = 16;
// The reward ribbons drawn, one a level; a higher level wears the highest.
constexpr qint64 kRibbonLevels = 3;

// The text's height in pixels at the view's width in pixels, measured at its font drawn at
// the scale.
double textHeight(const TJPingModel &model, double width, double scale)
{
    // Both side margins come off the width: 355 pixels at scale 1 leave 323 for the text.
    return NSStringURLEncode::getHeightWithText(model.content, width - 2 * kMargin * scale, 13 * scale);
}
} // namespace

TJPingContentView::TJPingContentView(bool withLike, QWidget *parent)
    : View(parent)
    , m_iconView(new ImageView(this))
    , m_nameL(new Label(this))
    , m_timeL(new Label(this))
    , m_showL(new Label(this))
    , m_vipPic(new ImageView(this))
    , m_payPic(new ImageView(this))
{
    setBackgroundColor(Qt::transparent);
    m_nameL->setFont(Font::systemFontOfSize(14, QFont::Medium));
    m_nameL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_timeL->setFont(Font::systemFontOfSize(12));
    m_timeL->setTextColor(TJPalette::secondaryText);
    m_showL->setFont(Font::systemFontOfSize(13));
    m_showL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_showL->setNumberOfLines(0);
    m_payPic->setUserInteractionEnabled(true);
    m_payPic->setTapAction([this] { goToWebVc(); });
    // A reply stops here, so the ribbon and like members stay null; later code tests m_goodBtn to
    // stand for all of them.
    if (!withLike)
        return;
    m_goldView = new View(this);
    m_goldView->setBackgroundColor(Qt::transparent);
    m_goldPic = new ImageView(m_goldView);
    m_goldL = new Label(m_goldView);
    m_goldL->setFont(Font::systemFontOfSize(12, QFont::DemiBold));
    m_goldL->setAlignment(Qt::AlignCenter);
    // A diagonal ribbon across the corner.
    m_goldPic->setTransform(QTransform().rotate(-45));
    m_goldL->setTransform(QTransform().rotate(-45));
    m_goodPic = new ImageView(this);
    m_goodL = new Label(this);
    m_goodL->setFont(Font::systemFontOfSize(12));
    m_goodL->setTextColor(TJPalette::secondaryText);
    m_goodBtn = new Button(this);
    m_goodBtn->setBackgroundColor(Qt::transparent);
    m_goodBtn->setAccessibleName(QStringLiteral("点赞"));
    connect(m_goodBtn, &Button::clicked, this, &TJPingContentView::doGoodBtnClick);
}

double TJPingContentView::heightFor(const TJPingModel &model, double width, bool withLike, double scale)
{
    // At scale 1 a comment needs 72 + 40 + 12 = 124 plus its text, a reply 72 + 12 = 84 plus its
    // text. The 10 is the gap between text and like line, the 12 the space at the bottom.
    return scale * (kTextTop + (withLike ? 10 + kLikeLine : 0) + 12) + textHeight(model, width, scale);
}

void TJPingContentView::resizeEvent(QResizeEvent *event)
{
    View::resizeEvent(event);
    // In points, at the window's point scale; the text is measured in pixels.
    const PointScale::Frames at(this);
    PointScale::applyToPage(this, at.scale());
    const double w = at.width();
    at(m_iconView, QRectF(kMargin, kMargin, 40, 40));
    m_iconView->setCornerRadius(at.px(20));
    // Sized to its text first, since the natural width decides where the badges start.
    m_nameL->sizeToFit();
    // Room for both badges is reserved even when they are hidden. At w 355 the name gets at most
    // 355 - 64 - 110 - 16 = 165, so a pay badge behind a VIP badge ends at 339, exactly on the
    // right margin.
    const double nameW = std::min(at.pt(m_nameL->width()), w - 64 - 2 * (kBadgeW + 5) - kMargin);
    // On a very narrow view the limit turns negative, hence the clamp to zero.
    at(m_nameL, QRectF(64, 18, std::max(0.0, nameW), 20));
    // The badges follow the name: the VIP badge 5 after it, the pay badge payPicLeft after it.
    const double anchor = 64 + std::max(0.0, nameW);
    at(m_vipPic, QRectF(anchor + 5, 20, kBadgeW, kBadgeH));
    at(m_payPic, QRectF(anchor + m_payPicLeft, 20, kBadgeW, kBadgeH));
    at(m_timeL, QRectF(64, 40, w - 64 - kMargin, 16));
    // Measured at the same width and scale as in heightFor, so the text fits the height the row
    // was given. Without a record an empty one is measured.
    const double textH = at.pt(textHeight(m_model ? *m_model : TJPingModel(), width(), at.scale()));
    at(m_showL, QRectF(kMargin, kTextTop, w - 2 * kMargin, textH));
    if (!m_goodBtn)
        return;
    const double lineY = kTextTop + textH + 10;
    // The like keeps clear of the ribbon's corner only while the ribbon shows.
    const double likeRight = m_goldView->isHidden() ? w - kMargin : w - kRibbon - 4;
    // The count ends at the line's end and the thumb stands just before it, however short it is.
    const double countW = std::min(40.0, at.pt(m_goodL->fontMetrics().horizontalAdvance(m_goodL->text())) + 1);
    at(m_goodBtn, QRectF(likeRight - 64, lineY, 64, kLikeLine));
    // The 16-point thumb starts 20 before the count, which leaves a gap of 4 between them.
    at(m_goodPic, QRectF(likeRight - countW - 20, lineY + 7, 16, 16));
    at(m_goodL, QRectF(likeRight - countW, lineY, countW, kLikeLine));
    at(m_goldView, QRectF(w - kRibbon, at.height() - kRibbon, kRibbon, kRibbon));
    // The band crosses the bottom-right corner near enough to it that the card's own bottom and
    // right edges cut both its ends (its corner square, not the card's rounded one, holds it),
    // and far enough that its words stand clear of those edges.
    const QRectF band(0, 0, 120, 22);
    // The centre lies at (43, 43) in the 76-point square, 33 in from its right and bottom edges.
    // Picture and words share this centre and the same rotation, so they stay aligned.
    const QPointF centre(kRibbon - 33, kRibbon - 33);
    at(m_goldPic, band.translated(centre - band.center()));
    at(m_goldL, band.translated(centre - band.center()));
    // The button has no picture of its own; it lies over the thumb and the count to take their
    // taps.
    m_goodBtn->raise();
}

void TJPingContentView::setModel(const TJPingModelRef &model)
{
    m_model = model;
    const TJPingModel shown = model ? *model : TJPingModel();
    // A reused view may still be loading the previous record's picture, so that load is cancelled
    // before the new one starts. The badges below do the same, even when they end up hidden.
    m_iconView->cancelImageLoad();
    UIImageViewTJExtension::setGameIconWithUrlStr(m_iconView, shown.avatar, QStringLiteral("tj_noPic.png"));
    m_nameL->setText(shown.full_name);
    m_timeL->setText(shown.createtime);
    m_showL->setText(shown.content);
    const bool vip = !Value::isBlank(shown.vippic);
    m_vipPic->setHidden(!vip);
    m_vipPic->cancelImageLoad();
    if (vip)
        UIImageViewTJExtension::setGameIconWithUrlStr(m_vipPic, shown.vippic, QString());
    m_payPic->setHidden(!shown.hasPayBadge());
    // With a VIP badge the offset is 5 + 50 + 5 = 60: gap, badge, gap.
    m_payPicLeft = vip ? 60 : 5;
    m_payPic->cancelImageLoad();
    if (shown.hasPayBadge())
        UIImageViewTJExtension::setGameIconWithUrlStr(m_payPic, shown.payPicture(), QString());
    if (m_goodBtn) {
        m_goldView->setHidden(shown.level < 1);
        if (shown.level >= 1) {
            // Level 2 uses ribbon 2, while level 5 falls back to ribbon 3.
            const qint64 ribbon = qMin<qint64>(shown.level, kRibbonLevels);
            m_goldPic->setImageName(NSStringURLEncode::getImagePath(QStringLiteral("tj_tab_ping_gold%1.png").arg(ribbon)));
            m_goldL->setText(QStringLiteral("奖励%1金币").arg(shown.goldcoin));
            m_goldL->setTextColor(UIColorPymExtention::colorWithHexString(shown.level == 1 ? QStringLiteral("#6137E7")
                                                                                             : QStringLiteral("#e6a04d")));
        }
        showLike();
    }
    // With no width yet there is nothing to lay out; the first real resize does it.
    if (width() > 0)
        resizeEvent(nullptr);
}

void TJPingContentView::showLike()
{
    const TJPingModel shown = m_model ? *m_model : TJPingModel();
    m_goodL->setText(QString::number(shown.good));
    m_goodPic->setImageName(NSStringURLEncode::getImagePath(QStringLiteral("tj_tab_ping_good%1.png").arg(shown.isgood ? 1 : 0)));
    // Off without a record, once liked, and while a request is under way. The liking flag sits in
    // the record, so showing the same record again keeps the button off.
    m_goodBtn->setEnabled(m_model && !shown.isgood && !shown.liking);
    // A count of another width moves the thumb.
    if (width() > 0)
        resizeEvent(nullptr);
}

void TJPingContentView::doGoodBtnClick()
{
    // A local reference keeps the record alive for the reply, even if the view is given another
    // one meanwhile.
    const TJPingModelRef model = m_model;
    if (!m_goodBtn || !model || model->isgood || model->liking)
        return;
    // Set before the request goes out, so a second call returns at the check above.
    model->liking = true;
    showLike();
    ShareVale &store = *ShareVale::sharedInstance();
    QVariantMap parameters;
    put(parameters, QStringLiteral("username"), store.userName());
    put(parameters, QStringLiteral("appid"), store.appID());
    parameters.insert(QStringLiteral("comments_id"), model->Id);
    // The view can be destroyed before the reply arrives; the guarded pointer then reads null.
    QPointer<TJPingContentView> self(this);
    // Both outcomes end here, so liking is cleared either way and a failed like can be tried
    // again.
    auto done = [self, model](bool liked) {
        model->liking = false;
        if (liked) {
            model->isgood = 1;
            model->good += 1;
        }
        // The record is updated regardless, but the view redraws only if it still shows that
        // record.
        if (self && self->m_model == model)
            self->showLike();
    };
    TamHrzNetTool::sharedTool().PostWithURLString(
        QString::fromLatin1(TJEndpoints::Sdkcomments_good), parameters,
        [done](const QJsonValue &reply) { done(TJAPICommon::status(reply, QStringLiteral("a")) == 1); },
        [done](const UrlResponse &) { done(false); });
}

void TJPingContentView::goToWebVc()
{
    // The screen is held by a guarded pointer, so one that was never set or is already gone ends
    // the call before a page is created.
    NavigationController *navigation = m_myVC ? m_myVC->navigationController() : nullptr;
    if (!navigation)
        return;
    auto *page = new TJSuWebVC;
    page->setName(QStringLiteral("用户头衔等级说明"));
    page->setUrl(TJEndpoints::url(TJEndpoints::Agreement_tx));
    page->setIsShowSuperVc(true);
    navigation->pushViewController(page, true);
}
