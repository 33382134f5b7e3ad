/*
 * Builds the shared widgets of the sign-in forms as children of the form passed in, and handles
 * code requests, checks, showing and hiding for them. The one state the parts share is the accent
 * colour, which styleForm stores on the form as a property and the button builders read back.
 * styleForm also sets the form's size, which title measures, so it has to run before either.
 * Nothing is kept at namespace level but constants; the widgets belong to their Qt parents.
 */
#include "TJFormKit.h"

#include "Button.h"
#include "CountDownButton.h"
#include "Font.h"
#include "KeyFocus.h"
#include "Label.h"
#include "NSStringURLEncode.h"
#include "TJLoginAPI.h"
#include "TJPalette.h"
#include "TamMessage.h"
#include "TextField.h"
#include "UIColorPymExtention.h"
#include "View.h"

#include <QPointer>

namespace TJFormKit {

namespace {

const QColor kCentreAccent = UIColorPymExtention::colorWithHexString(QStringLiteral("#6137E7"));
const char *const kAccentProperty = "tjFormAccent";
const QColor kLine = UIColorPymExtention::colorWithHexString(QStringLiteral("#dddddd"));
constexpr int kCodeSeconds = 30;

QString sdkImage(const char *name)
{
    return NSStringURLEncode::getImagePath(QString::fromLatin1(name));
}

// The colour of the look the form was styled in.
QColor accentOf(const QWidget *form)
{
    // A null form, or one that styleForm has not marked, yields an invalid variant and falls back
    // to the sign-in orange.
    const QVariant accent = form ? form->property(kAccentProperty) : QVariant();
    return accent.isValid() ? accent.value<QColor>() : TJPalette::orange;
}

} // namespace

void styleForm(QWidget *form, const QSizeF &size, Look look)
{
    // Parts copy this colour when they are built, so styling a form again with another look leaves
    // its existing buttons as they were.
    form->setProperty(kAccentProperty, look == Look::UserCentre ? kCentreAccent : TJPalette::orange);
    if (auto *layer = ViewLayer::of(form)) {
        layer->setFrame(QRectF(QPointF(0, 0), size));
        layer->setBackgroundColor(Qt::white);
        // Rounded as the sign-in card, wherever the form is shown (on the card or on a cover).
        // The fields keep clear of the corners, so the form need not clip them.
        layer->setCornerRadius(CornerRadius);
    }
}

Label *title(QWidget *form, const QString &text, double y)
{
    auto *label = new Label(text, form);
    label->setFont(Font::systemFontOfSize(18, QFont::Medium));
    label->setTextColor(QColor(0x33, 0x33, 0x33));
    label->setAlignment(Qt::AlignCenter);
    // The width is read once, here: a form widened later leaves the title centred on the old
    // width.
    label->setFrame(QRectF(0, y, form->width(), 24));
    return label;
}

TextField *field(QWidget *form, const QRectF &frame, const QString &placeholder)
{
    auto *textField = new TextField(form);
    textField->setGeometry(ViewLayer::snapped(frame));
    textField->setPlaceholder(placeholder);
    textField->setFont(Font::systemFontOfSize(15));
    textField->setTextMargins(10, 0, 10, 0);
    textField->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid %1; border-radius: 4px; }")
                                 .arg(kLine.name()));
    return textField;
}

Button *mainButton(QWidget *form, const QRectF &frame, const QString &title)
{
    auto *button = new Button(form);
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(Qt::white);
    button->setFont(Font::systemFontOfSize(17));
    button->setBackgroundColor(accentOf(form));
    // Half the height rounds the ends fully: a 44-point button gets a radius of 22.
    button->setCornerRadius(frame.height() / 2);
    button->setClipsToBounds(true);
    // Enter from the form's last field presses it.
    KeyFocus::setDefaultButton(form, button);
    return button;
}

AlertLook alertLook()
{
    AlertLook look;
    look.card = Qt::white;
    look.band = TJPalette::orange;
    // One frame: the box's own edge over the card, no inner rule inside it.
    look.rule = Qt::transparent;
    look.text = QColor(0x66, 0x66, 0x66);
    look.accent = TJPalette::orange;
    look.accentRim = TJPalette::orange;
    // Set before the destructive pair below, which copies these two values.
    look.quiet = QColor(0x66, 0x66, 0x66);
    look.quietRim = UIColorPymExtention::colorWithHexString(QStringLiteral("#999999"));
    // A way out (the sub-account name's "取消") weighs as the form's close, not as a warning.
    look.destructive = look.quiet;
    look.destructiveRim = look.quietRim;
    look.fieldRim = kLine;
    return look;
}

Button *linkButton(QWidget *form, const QRectF &frame, const QString &title)
{
    auto *button = new Button(form);
    button->setFrame(frame);
    button->setTitle(title);
    button->setTitleColor(accentOf(form));
    button->setFont(Font::systemFontOfSize(13));
    return button;
}

Agreement agreement(QWidget *form, double x, double y)
{
    Agreement row;
    row.tick = new Button(form);
    row.tick->setFrame(QRectF(x, y, 20, 20));
    row.tick->setImage(sdkImage("tj_tick_off"));
    row.tick->setImage(sdkImage("tj_tick_on"), Button::Selected);
    row.tick->setAccessibleName(QStringLiteral("同意用户协议"));

    auto *words = new Label(QStringLiteral("我已阅读并同意"), form);
    words->setFont(Font::systemFontOfSize(13));
    words->setTextColor(TJPalette::secondaryText);
    // Fitted before it is moved, because the vertical centring needs the final height: words 16
    // high beside the 20-point tick start 2 below y. The 26 across is the tick's 20 and a gap of
    // 6.
    words->sizeToFit();
    words->move(qRound(x + 26), qRound(y + (20 - words->height()) / 2));

    // Placed from the fitted width, before the words are widened below, so the link starts right
    // where the text ends. At y - 2 and 24 high it shares the tick's centre line, y + 10.
    row.link = linkButton(form, QRectF(words->x() + words->width(), y - 2, 90, 24), QStringLiteral("《用户协议》"));
    // Room past the fitted text, under the link: a form drawn at a larger scale rounds the
    // font up to a whole pixel, and the words would otherwise be cut short.
    words->resize(words->width() + 4, words->height());
    return row;
}

// Takes its measures from the field as it stands, so the field needs its final size first. In a
// field 250 by 40 the eye is a 40-point square at x = 210, its image inset to 20 points, and the
// text's right margin becomes 40 so that typing stops short of it.
Button *eyeButton(TextField *field)
{
    auto *eye = new Button(field);
    const int side = field->height();
    eye->setFrame(QRectF(field->width() - side, 0, side, side));
    eye->setImage(sdkImage("tj_eye_closed"));
    eye->setImage(sdkImage("tj_eye_open"), Button::Selected);
    eye->setImageEdgeInsets(EdgeInsets{10, 10, 10, 10});
    eye->setAccessibleName(QStringLiteral("显示密码"));
    // Without a cursor of its own the eye would show the text cursor of the field it sits in.
    eye->setCursor(Qt::ArrowCursor);
    // Matches the eye's unselected start; toggleEye then keeps the field secure exactly while the
    // eye is unselected.
    field->setSecureTextEntry(true);
    field->setTextMargins(10, 0, side, 0);
    return eye;
}

void toggleEye(Button *eye, TextField *field)
{
    eye->setSelected(!eye->isSelected());
    field->setSecureTextEntry(!eye->isSelected());
}

CountDownButton *codeButton(QWidget *form, const QRectF &frame)
{
    auto *button = new CountDownButton(form);
    button->setFrame(frame);
    button->setTitle(QStringLiteral("获取验证码"));
    button->setTitleColor(Qt::white);
    button->setTitleColor(QColor(0xee, 0xee, 0xee), Button::Disabled);
    button->setFont(Font::systemFontOfSize(14));
    button->setBackgroundColorForState(accentOf(form), Button::Normal);
    button->setBackgroundColorForState(TJPalette::inactiveFill, Button::Disabled);
    // A pill, as the form's main button.
    button->setCornerRadius(frame.height() / 2);
    button->setClipsToBounds(true);
    return button;
}

void requestCode(QWidget *form, CountDownButton *button, const QString &phone, const QString &purpose,
                 const QString &name)
{
    // The reply can arrive after the form or the button has been deleted, so the callbacks hold
    // both weakly. The message is passed on even when the button is gone; only the button's own
    // update is skipped.
    QPointer<QWidget> formGuard(form);
    QPointer<CountDownButton> guard(button);
    TJLoginAPI::getSdkCodeWithNumber(
        phone, name, purpose,
        [formGuard, guard](const TJBaseResponse &response) {
            TamMessage::showMessage(response.mesage, formGuard);
            if (!guard)
                return;
            // Worded as the countdown's own text, so the button reads 30 seconds from the moment
            // the reply is accepted.
            guard->setTitle(QStringLiteral("剩余%1秒").arg(kCodeSeconds));
            guard->startCountDown(
                kCodeSeconds, [](int left) { return QStringLiteral("剩余%1秒").arg(left); }, QStringLiteral("重新获取"));
        },
        [formGuard, guard](const QString &message) {
            TamMessage::showMessage(message, formGuard);
            if (!guard)
                return;
            guard->setEnabled(true);
            guard->setTitle(QStringLiteral("获取验证码"));
        });
}

// The whole list is evaluated before the call, so a later condition must not rely on an earlier
// one having passed. An empty list passes.
bool passes(QWidget *form, std::initializer_list<std::pair<bool, QString>> checks)
{
    for (const auto &[ok, message] : checks) {
        if (!ok) {
            TamMessage::showMessage(message, form);
            return false;
        }
    }
    return true;
}

void showOver(QWidget *card, QWidget *panel)
{
    // Qt hides a widget when it moves to a new parent, hence the explicit show below. Position and
    // size are left to the caller.
    panel->setParent(card);
    KeyFocus::cover(panel);
    panel->show();
    panel->raise();
}

void removeFromSuperview(QWidget *form)
{
    form->hide();
}

void close(QWidget *form, bool onCover)
{
    // The form stays a child of its cover and is hidden in its own right, so reopening takes
    // showing both: showing the cover alone leaves the form hidden. A form without a parent is
    // simply hidden.
    QWidget *cover = form->parentWidget();
    removeFromSuperview(form);
    if (onCover && cover)
        cover->hide();
}

} // namespace TJFormKit
