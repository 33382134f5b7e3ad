/*
 * Shows one gift pack and runs its button, which copies the code of a received pack or asks the
 * server for one. setDic keeps the map and fills the row from it, and a tap later reads the same
 * map. m_receiving ties the steps together: receive sets it, a failed reply clears it, and after a
 * success setDic clears it once the pack shows as received. prepareForReuse clears it when the row
 * is given up.
 */
#include "TJGiftCell.h"

#include "Button.h"
#include "Dispatch.h"
#include "Font.h"
#include "Label.h"
#include "NetWorkManager.h"
#include "Pasteboard.h"
#include "PointScale.h"
#include "ShareVale.h"
#include "TJAPICommon.h"
#include "TJEndpoints.h"
#include "TJPalette.h"
#include "TamMessage.h"
#include "Value.h"
#include "View.h"

#include <QPointer>

using TJAPICommon::put;

namespace {
const QColor kAccent(0x61, 0x37, 0xE7);
const QColor kCopyFill(0xec, 0xe9, 0xf6);


// The one test of a pack's state: setDic picks the look by it and doBtnClick the action, so the
// button does what its title says.
bool received(const QVariantMap &dic)
{
    return Value::boolValue(TJAPICommon::shown(dic, QStringLiteral("status")));
}
} // namespace

TJGiftCell::TJGiftCell(QWidget *parent)
    : TableViewCell(kReuseIdentifier, parent)
    , m_nameL(new Label(this))
    , m_showL(new Label(this))
    , m_timeL(new Label(this))
    , m_btn(new Button(this))
    , m_line(new View(this))
{
    setBackgroundColor(Qt::white);
    setSelectionStyle(SelectionStyle::None);
    m_nameL->setFont(Font::systemFontOfSize(16, QFont::Medium));
    m_nameL->setTextColor(QColor(0x33, 0x33, 0x33));
    m_showL->setFont(Font::systemFontOfSize(13));
    m_showL->setTextColor(QColor(0x66, 0x66, 0x66));
    m_showL->setNumberOfLines(2);
    m_timeL->setFont(Font::systemFontOfSize(12));
    m_timeL->setTextColor(TJPalette::secondaryText);
    m_btn->setFont(Font::systemFontOfSize(14, QFont::Medium));
    m_btn->setTitleColor(Qt::white);
    connect(m_btn, &Button::clicked, this, &TJGiftCell::doBtnClick);
    m_line->setBackgroundColor(QColor(0xf0, 0xf0, 0xf0));
    setFrame(QRectF(0, 0, 351, kRowHeight));
}

void TJGiftCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    // In points, at the window's point scale.
    const PointScale::Frames at(this);
    PointScale::applyToPage(this, at.scale());
    const double w = at.width();
    // The text column stops 15 points short of the button: in a row 351 wide it runs from 15 to
    // 246, and the button from 261 to 336.
    at(m_nameL, QRectF(15, 16, w - 120, 22));
    at(m_showL, QRectF(15, 44, w - 120, 38));
    at(m_timeL, QRectF(15, 88, w - 120, 18));
    at(m_btn, QRectF(w - 90, (kRowHeight - 30) / 2, 75, 30));
    // Half the button's height of 30, which makes its ends round.
    m_btn->setCornerRadius(at.px(15));
    at(m_line, QRectF(15, kRowHeight - 1, w - 30, 1));
}

void TJGiftCell::setDic(const QVariantMap &dic)
{
    m_dic = dic;
    m_nameL->setText(TJAPICommon::shown(dic, QStringLiteral("name")));
    if (received(dic)) {
        m_btn->setTitle(QStringLiteral("复制"));
        // Light grey, and the accent's text: the code can still be copied, the button is on.
        m_btn->setBackgroundColor(kCopyFill);
        m_btn->setTitleColor(kAccent);
        m_showL->setText(QStringLiteral("礼包码：%1").arg(TJAPICommon::shown(dic, QStringLiteral("code"))));
        m_timeL->setText(TJAPICommon::shown(dic, QStringLiteral("card_context")));
    } else {
        m_btn->setTitle(QStringLiteral("领取"));
        m_btn->setBackgroundColor(kAccent);
        m_btn->setTitleColor(Qt::white);
        m_timeL->setText(QStringLiteral("有效期至：%1").arg(TJAPICommon::shown(dic, QStringLiteral("end_time"))));
        m_showL->setText(TJAPICommon::shown(dic, QStringLiteral("excerpt")));
    }
    // A pack received stays untouchable until the reloaded list shows it received.
    if (received(dic) && m_receiving == TJAPICommon::shown(dic, QStringLiteral("id")))
        m_receiving.clear();
    // Set after the clearing above, so a pack just shown as received gets its button back for
    // copying. Until then the button is off only for the pack being received.
    m_btn->setEnabled(m_receiving.isEmpty() || m_receiving != TJAPICommon::shown(dic, QStringLiteral("id")));
}

void TJGiftCell::setShowsRule(bool shows)
{
    m_line->setHidden(!shows);
}

void TJGiftCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    // This also makes a late failure of the old request harmless to the next pack: done finds
    // another id and leaves the button alone.
    m_receiving.clear();
    m_btn->setEnabled(true);
}

void TJGiftCell::doBtnClick()
{
    if (!received(m_dic)) {
        receive();
        return;
    }
    Pasteboard::generalPasteboard().setString(TJAPICommon::shown(m_dic, QStringLiteral("code")));
    Dispatch::after(100, [] { TamMessage::showMessage(QStringLiteral("复制成功")); });
}

// One request at a time: a second tap while the first is on its way, or before the list
// shows the pack received, sends nothing.
void TJGiftCell::receive()
{
    const QString id = TJAPICommon::shown(m_dic, QStringLiteral("id"));
    if (!m_receiving.isEmpty())
        return;
    // Set before the request goes out, because the guard above and done both compare against it.
    m_receiving = id;
    m_btn->setEnabled(false);
    QVariantMap parameters;
    put(parameters, QStringLiteral("cardid"), id);
    put(parameters, QStringLiteral("username"), ShareVale::sharedInstance()->userName());
    QPointer<TJGiftCell> self(this);
    // The page's reload, as it was when the pack was asked for.
    const std::function<void()> refresh = m_doRefrsh;
    // Run on failure only. The cell may be gone or show another pack by then, so it must still
    // exist and still wait for this id.
    auto done = [self, id] {
        if (!self || self->m_receiving != id)
            return;
        self->m_receiving.clear();
        self->m_btn->setEnabled(true);
    };
    NetWorkManager::sharedInstance().PostCouponURL(
        QString::fromLatin1(TJEndpoints::Card_receive), parameters,
        [done, refresh](const QJsonValue &reply) {
            TamMessage::showMessage(TJAPICommon::text(reply, QStringLiteral("b")));
            // Status 0 is a refusal, which frees the button for another try; the server's text has
            // been shown either way.
            if (TJAPICommon::status(reply, QStringLiteral("a")) == 0) {
                done();
                return;
            }
            // done is not run after a success: the button stays off while the list reloads, so the
            // pack is not asked for twice. The reload runs from the copied block, even if this
            // cell is gone.
            if (refresh)
                refresh();
        },
        [done](const UrlResponse &) {
            done();
            TamMessage::showMessage(TJAPICommon::kServerError);
        });
}
