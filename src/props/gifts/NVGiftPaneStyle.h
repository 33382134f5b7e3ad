#pragma once

#include "AttributedText.h"

class Button;
struct NVMenuReplyModel;
class NVPorContentGiftCell;
class NVRightViewCell;

// What the time-limited and limit-buy panes show alike: the menu's texts on the base pane
// and their buy buttons.
namespace NVGiftPaneStyle {

// Landscape: the tip line, the title sized to its text at (30, 62) and the rules.
void showLandscapeTexts(NVRightViewCell *pane, const NVMenuReplyModel &record);
// Portrait: the tip line in its shadowed style, the title and the rules as content text.
void showPortraitTexts(NVPorContentGiftCell *pane, const NVMenuReplyModel &record);

// The white outlined title of an open buy button at fontSize points.
AttributedText buyTitle(const QString &text, double fontSize);
// The title of a bought pack's button.
AttributedText boughtTitle(const QString &text, double fontSize, const QColor &color);
// An open button takes taps on the active art; a bought one shows the inactive art and none.
void dressBuyButton(Button *button, bool bought, const AttributedText &open, const AttributedText &done);

} // namespace NVGiftPaneStyle
