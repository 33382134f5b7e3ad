/*
 * Switches a gift button between two looks, each a background paired with a title style.
 * setActive() and setInactive() write the same four properties, so a button can go back and forth
 * without keeping anything from its former state.
 */
#include "NVGiftButtonStyle.h"

#include "Button.h"
#include "NVPropsPalette.h"
#include "NVPropsStyle.h"

QString NVGiftButtonStyle::normalBackground()
{
    return QStringLiteral("NVFUNSDK.bundle/gifts/time_btn_normal");
}

QString NVGiftButtonStyle::disabledBackground()
{
    return QStringLiteral("NVFUNSDK.bundle/gifts/time_btn_disabled");
}

AttributedText NVGiftButtonStyle::plainTitle(const QString &text, const QFont &font)
{
    TextAttributes attributes;
    attributes.font = font;
    attributes.color = NVPropsPalette::InactiveTitle;
    return AttributedText(text, attributes);
}

AttributedText NVGiftButtonStyle::outlinedTitle(const QString &text, const QFont &font)
{
    TextAttributes attributes;
    attributes.font = font;
    attributes.color = QColor(Qt::white);
    // The sign follows UIKit's attributed strings, where a negative width strokes and fills the
    // letters; a positive one would leave them hollow.
    attributes.strokeWidth = -2;
    attributes.strokeColor = NVPropsPalette::Outline;
    return AttributedText(text, attributes);
}

void NVGiftButtonStyle::setActive(Button *button, const QString &title, const QFont &font)
{
    button->setMinimumTitleScale(NVPropsStyle::LeastTitleScale);
    button->setBackgroundImage(normalBackground());
    button->setAttributedTitle(outlinedTitle(title, font));
    button->setUserInteractionEnabled(true);
}

void NVGiftButtonStyle::setInactive(Button *button, const QString &title, const QFont &font)
{
    button->setMinimumTitleScale(NVPropsStyle::LeastTitleScale);
    button->setBackgroundImage(disabledBackground());
    button->setAttributedTitle(plainTitle(title, font));
    // Touches are turned off here and only setActive() turns them on again, so a reused button
    // needs one of the two calls each time.
    button->setUserInteractionEnabled(false);
}
