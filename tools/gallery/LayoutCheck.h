#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// What a player sees wrong in a screen's layout, read from its widget tree and its picture: a
// label, button or picture that its own views cut or that reaches off the screen, one that runs
// over the frame drawn in the panel art it lies on, a line of text half cut by the edge of the
// box it scrolls in, texts drawn over one another where nothing drawn between them hides the
// one below, and text covered by what is drawn over it. What a scroll view holds may run past
// the scroll view (it scrolls); it is checked against the views inside it, and against what
// the scroll view shows: a row sliced by its edge is a fault unless the list shows it scrolls.
// A scroll view itself stays on the screen, inside the art of the panel it lies on and inside
// the field drawn in that art. Text keeps a margin inside its card, breaks into lines without
// orphans or broken words, and contrasts with what lies behind it; a count stays on its tile.
// No art is laid over a text's glyphs, no card over a picture's art, and no label's own
// frame slices its lines.
namespace LayoutCheck {

struct Finding {
    // "cut", "off screen", "overlap", "past its panel" (a list), "past its panel's frame" (a
    // list), "over its panel's frame", "line cut", "row cut", "covered", "no inner margin",
    // "orphan", "word broken", "badge past its tile", "low contrast", "text small for its
    // panel", "text large for the screen", "dims part of what is below", "toast on an edge"
    // (a toast is the status toast or a view named "toast"), "toast wider than its cap", "art
    // over text", "label cut inside its tile", "tabs hidden without a cue", "scroll thumb where
    // nothing scrolls", "frame cut with no border" or "art under a card".
    QString kind;
    // The views, without places: `Label "text"`, `Button "title"`, `ImageView image=name`; a cut
    // names the view that cuts (`... by NVSomeCell`), an overlap or a cover the lower text
    // first; a text of low contrast ends with its colour (`... in #999999`).
    QString views;
    // Where, in screen pixels, for the reader.
    QString where;
    // "kind: views", what the lists below match.
    QString text() const { return kind + QStringLiteral(": ") + views; }
};

QList<Finding> check(const QWidget *screen);

// An entry of a list of findings: the screens it holds for (their gallery file names,
// "group-name-orientation") and the finding's text, both with * for any run of characters,
// why the finding stands, and the window sizes it holds at ("1024x576", several with spaces
// between; every size when none).
struct Entry {
    const char *scene;
    const char *finding;
    const char *reason;
    const char *sizes = nullptr;
};

bool matches(const Entry &entry, const QString &scene, const Finding &finding);

} // namespace LayoutCheck
