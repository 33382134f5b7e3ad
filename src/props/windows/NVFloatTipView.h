#pragma once

#include "Clock.h"
#include "Items.h"
#include "NVJHShopCoinModel.h"
#include "View.h"
#include "ViewController.h"
#include "ViewTree.h"
#include "Window.h"

#include <QPointer>

class ImageView;
class Label;

// The speech bubble that explains a tapped prop: its name (with the amount) and its
// description. Setting a record lays the tip out in the scale of the form (landscape or
// portrait) it was made for: the form of the window its prop is in. The caller makes it with
// new and shows it in a host view with showBeside() or showInPortraitWindow(), which keep one
// tip a host and free it after 3 s or with its host; without a host they free it at once.
class NVFloatTipView : public View
{
    Q_OBJECT
public:
    explicit NVFloatTipView(bool landscape, QWidget *parent = nullptr);
    ~NVFloatTipView() override;

    // The type of the online-time turntable's pieces: the title is the name alone.
    static constexpr qint64 NameOnlyType = 15;
    static constexpr qint64 ShowMs = 3000;
    // How far a portrait tip stands up and to the left of its prop, in design units.
    static constexpr double PortraitLift = 20;

    // Read by setModel(): set it first.
    void setType(qint64 type) { m_type = type; }
    qint64 type() const { return m_type; }
    // Title "name * amount" (the name alone for NameOnlyType), the item's description.
    void setModel(const Items &model);
    const Items &model() const { return m_model; }
    // Title and description of a daily-welfare step.
    void setCoinmodel(const NVJHShopCoinModel &coinmodel);
    const NVJHShopCoinModel &coinmodel() const { return m_coinmodel; }

    ImageView *floatBg() const { return m_floatBg; }
    // The bubble's tail on its left edge, at the height of the prop it explains while that
    // prop lies to its left; in a portrait window, on its foot or its head at the middle of
    // the prop it stands over or under; hidden where the tip stands elsewhere. A side tail
    // reaches out of the tip's frame, so it stands in the host beside the tip and goes with it.
    // How far a tail over or under the bubble reaches past the bubble's frame.
    double tailDepth() const;
    ImageView *tail() const;
    Label *titleLabel() const { return m_titleLabel; }
    Label *descLabel() const { return m_descLabel; }

    // Shows the tip in host to the right of tapped, moved up to end at 367 design units of
    // scale when it would reach below.
    void showBeside(QWidget *host, QWidget *tapped, double (*scale)(double));
    // Shows the tip in the portrait window host beside tapped, inside the window's panel. A
    // missing host (the window closed first) shows nothing and frees the tip.
    void showInPortraitWindow(QWidget *host, QWidget *tapped, double lift = PortraitLift);
    // The same beside or over a prop given by its box in host's coordinates (a turned
    // piece's tip area is no widget of its own).
    void showBeside(QWidget *host, const QRectF &tapped, double (*scale)(double));
    void showInPortraitWindow(QWidget *host, const QRectF &tapped, double lift = PortraitLift);

    // Where a tip of size goes beside a prop at tapped (host coordinates), as a tooltip does:
    // s(55) to the right of its left edge (past the tile's icon and name), moved up to end at
    // s(367) when it would reach below; inside room (the host's open room; none: unbounded) it
    // turns to the prop's left when the right has no room, and stands over or under it when
    // neither side has. The prop stays in sight wherever the room allows.
    static QPointF besideOrigin(const QRectF &tapped, const QSizeF &size, double (*scale)(double),
                                const QRectF &room = QRectF());
    // Where a tip of size goes for a prop at tapped inside the portrait window: lift design
    // units left of the prop, above it (below it where there is no room above) so the prop
    // stays in sight, and inside PortraitPanel, clear of the panel's frame and corners.
    static QPointF portraitWindowOrigin(const QRectF &tapped, const QSizeF &size, double lift = PortraitLift);
    // origin moved, where it must, so that a tip of size standing over or under its prop at
    // tapped covers each of texts whole or not at all: further from the prop (a few units, the
    // tail still reaching it), inside PortraitPanel.
    static QPointF clearOfTexts(const QPointF &origin, const QSizeF &size, const QRectF &tapped,
                                const QList<QRectF> &texts);
    // The open inside of the portrait windows' panels, in design units of the 375 by 667 canvas,
    // 4 in from the cream's gold edge so a tip never lies on it.
    static constexpr double PortraitPanelLeft = 21;
    static constexpr double PortraitPanelTop = 93;
    static constexpr double PortraitPanelRight = 354;
    static constexpr double PortraitPanelBottom = 574;
    // The room between a tip and its prop.
    static constexpr double PortraitGap = 4;

    // The host of the beside form: the n-th superview of tapped (null past the top).
    static QWidget *superview(QWidget *tapped, int n);
    // The open portrait window of class W: the last one among the subviews of the
    // application window, then of its root view controller's view.
    template <typename W>
    static W *portraitWindow()
    {
        Window *window = Window::applicationWindow();
        QList<W *> found = ViewTree::subviewsOfClass<W>(window);
        if (ViewController *root = window ? window->rootViewController() : nullptr)
            found += ViewTree::subviewsOfClass<W>(root->view());
        return found.isEmpty() ? nullptr : found.last();
    }

private:
    void layout(const QString &title, const QString &desc);
    // Takes every other tip out of host, puts this one at origin as the pop-over of tapped
    // and removes it after 3 s; deletes it at once without a host.
    void present(QWidget *host, const QPointF &origin, const QRectF &tapped, bool overOrUnder = false);
    // overOrUnder: the origin leaves tailDepth() between the bubble and its prop for a tail.
    void placeTail(const QPointF &origin, const QRectF &tapped, bool overOrUnder);

    bool m_landscape;
    Clock::TimerId m_removal = 0;
    qint64 m_type = 0;
    Items m_model;
    NVJHShopCoinModel m_coinmodel;
    ImageView *m_floatBg;
    QPointer<ImageView> m_tail;
    Label *m_titleLabel;
    Label *m_descLabel;
};
