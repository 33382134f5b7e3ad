#pragma once

#include "AttributedText.h"
#include "EdgeInsets.h"
#include "Image.h"
#include "ViewMixin.h"

#include <QAbstractButton>
#include <QColor>
#include <QHash>
#include <QList>
#include <QPair>

#include <optional>

// A custom button: per-state background image, image, title and title colour, falling
// back to the normal state's values. clicked() is the touch-up-inside action.
//
// Image and title sit side by side, centred as a pair, the image at its own size (shrunk
// to fit, keeping its shape). A title alone on background art may shrink to fit the art
// (setMinimumTitleScale). Each has edge insets: its area is the bounds inset by them,
// so unequal insets move it (by half their difference) and positive ones shrink the room
// it may take. Accessibility names it by the title it shows; an image-only button needs a name from its
// owner (setAccessibleName) saying what it does.
class Button : public ViewMixin<QAbstractButton>
{
    Q_OBJECT
public:
    enum State { Normal = 0, Highlighted = 1, Disabled = 2, Selected = 4 };

    explicit Button(QWidget *parent = nullptr);

    void setBackgroundImage(const QString &name, State state = Normal);
    QString backgroundImage(State state = Normal) const { return m_background.value(state).name(); }
    // The state's background image becomes a one-point image of the colour.
    void setBackgroundColorForState(const QColor &color, State state);
    void setImage(const QString &name, State state = Normal);
    QString image(State state = Normal) const { return m_image.value(state).name(); }
    // Pixels a point of the image's own size, for a button on a screen that grows with its
    // window (1: the image at its own size).
    void setImageScale(double scale);
    double imageScale() const { return m_imageScale; }
    void setTitle(const QString &title, State state = Normal);
    QString title(State state = Normal) const { return m_title.value(state); }
    // An attributed title shows in place of the plain one, with its own fonts, colours,
    // outline, shadow and inline images; runs that set no colour take the title colour.
    void setAttributedTitle(const AttributedText &title, State state = Normal);
    AttributedText attributedTitle(State state = Normal) const { return m_attributedTitle.value(state); }
    void setTitleColor(const QColor &color, State state = Normal);
    QColor titleColor(State state = Normal) const { return m_titleColor.value(state, Qt::white); }

    void setImageEdgeInsets(const EdgeInsets &insets);
    EdgeInsets imageEdgeInsets() const { return m_imageInsets; }
    void setTitleEdgeInsets(const EdgeInsets &insets);
    EdgeInsets titleEdgeInsets() const { return m_titleInsets; }
    // Where a title without an image stands across the button: centred, or against its left or
    // right side (a link at a row's end lines up with the column above it).
    void setContentHorizontalAlignment(Qt::Alignment alignment);
    Qt::Alignment contentHorizontalAlignment() const { return m_contentAlignment; }
    // A title alone that does not fit inside the background art's drawn edge with its margin
    // (a third of its font's size each side) is drawn smaller, its fonts scaled down as far as
    // scale: a capsule's rounded ends leave a long title less room than the frame. The edge is
    // where the art is opaque beside the title's glyphs; see-through shadows and sheens do not
    // count. 0 (the default) or 1: the title keeps its fonts.
    void setMinimumTitleScale(double scale);
    double minimumTitleScale() const { return m_minimumTitleScale; }
    // The share of its fonts' sizes the title is drawn at now: 1, or less where it shrank.
    double titleScale() const;
    // The fonts the title is drawn in now: the button's font and the attributed title's ranges
    // at titleScale().
    QFont shownTitleFont() const;
    AttributedText shownAttributedTitle() const;
    // Where the current image and title are drawn, in the button's bounds; empty when there is none.
    QRectF imageRect() const;
    QRectF titleRect() const;
    // Sets both insets from the image's laid-out size and the title's own size so that the
    // image sits above (style 0), left of (1), below (2) or right of (3) the title with the
    // gap between them; any other style clears both insets.
    void layoutButtonWithEdgeInsetsStyle(unsigned style, double space);

    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    // The state the button shows now.
    State state() const;

    // What the player sees now.
    QString currentBackgroundImage() const { return pick(m_background).name(); }
    // The colour of a background set with setBackgroundColorForState(); invalid otherwise.
    QColor currentBackgroundColor() const { return pick(m_background).color(); }
    QString currentImage() const { return pick(m_image).name(); }
    // The text of the title shown (an attributed one's without its images).
    QString currentTitle() const;
    // The attributed title shown, or the plain title with no ranges.
    AttributedText currentAttributedTitle() const;
    QColor currentTitleColor() const;

    QSize sizeHint() const override;
    // Image and title side by side with the title on one line, at least the background
    // image's size, rounded up.
    QSize sizeThatFits() const;
    void sizeToFit();

protected:
    void paintContent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void changeEvent(QEvent *event) override;

private:
    void paintFace(QPainter &painter);
    // Repaints and keeps the accessible name on the title now shown.
    void shownStateChanged();

    template <typename T>
    T pick(const QHash<int, T> &table) const
    {
        const State s = state();
        if (table.contains(s))
            return table.value(s);
        if ((s & Selected) && table.contains(Selected))
            return table.value(Selected);
        return table.value(Normal);
    }

    QHash<int, Image> m_background;
    QHash<int, Image> m_image;
    QHash<int, QString> m_title;
    QHash<int, AttributedText> m_attributedTitle;
    QHash<int, QColor> m_titleColor;
    QSizeF fittedImageSize() const;
    QSizeF titleSize() const;
    // Whether the title at scale clears the background's drawn edge by its margin.
    bool titleFits(double scale) const;
    // The background at the button's size: for each row of pixels, the first and one past the
    // last opaque column (equal for a clear row).
    const QList<QPair<int, int>> &artRows() const;
    bool showsAttributedTitle() const { return !pick(m_attributedTitle).isEmpty(); }

    EdgeInsets m_imageInsets;
    EdgeInsets m_titleInsets;
    Qt::Alignment m_contentAlignment = Qt::AlignHCenter;
    bool m_selected = false;
    double m_minimumTitleScale = 0;
    double m_imageScale = 1;
    // The last scale worked out and what it was worked out for.
    struct TitleFit {
        QString background;
        QSize size;
        AttributedText title;
        QFont font;
        QRectF area;
        double scale = 1;
    };
    mutable std::optional<TitleFit> m_titleFit;
    mutable QString m_artRowsKey;
    mutable QList<QPair<int, int>> m_artRows;
};
