#pragma once

#include "CollectionViewDataSource.h"
#include "CollectionViewDelegate.h"
#include "NVHolidayGiftModel.h"

#include <QObject>
#include <QRectF>
#include <memory>

class CollectionView;
class ImageView;
class Label;
class NVPropsPaneCell;
class NVWelfareClaim;

// What the two holiday panes share: the activity's theme, subtitle and period, its
// decorations, the grid of packs and the claim of a pack. Each pane places them with its
// own layout and shows the activity's title its own way.
class NVHolidayWelfare : public QObject, public CollectionViewDataSource, public CollectionViewDelegate
{
    Q_OBJECT
public:
    // Where the views go, in design units of the pane.
    struct Layout {
        QRectF leftBg;
        QRectF rightBg;
        QRectF themeLabel;
        QRectF subtitleLabel;
        QRectF timeLabel;
        QRectF contentBg;
        // The grid in its frame, inside the border the frame's art draws.
        QRectF grid;
        double themeSize;
        double timeSize;
        int timeLines;
        // The cord that carries the lanterns' string on across the band under the subtitle;
        // none where the band holds the texts.
        QRectF festoon = {};
        // The x in the pane on which the period's line is centred, when its box is not centred
        // there (the banner's middle); 0 for the middle of its own box.
        double timeAxis = 0;
    };

    // Adds the views to the pane in their order; the landscape pane adds its banner first.
    NVHolidayWelfare(NVPropsPaneCell *pane, const Layout &layout);

    // Shows the record's activity and packs; false (texts and grid hidden) when it has none.
    bool bind(const std::shared_ptr<NVHolidayGiftModel> &record);
    // Claims the pack of the bound activity; one claim a pack at a time.
    void claim(const HGProp_List &pack);

    std::shared_ptr<NVHolidayGiftModel> hgmodel() const { return m_hgmodel; }
    const QList<HGProp_List> &dataArrM() const { return m_dataArrM; }
    CollectionView *collectionView() const { return m_collectionView; }
    ImageView *contentBg() const { return m_contentBg; }
    ImageView *leftBg() const { return m_leftBg; }
    ImageView *rightBg() const { return m_rightBg; }
    ImageView *festoon() const { return m_festoon; }
    Label *themeLabel() const { return m_themeLabel; }
    Label *subtitleLabel() const { return m_subtitleLabel; }
    // The rule before the subtitle, from the theme's edge; hidden where the indent is too narrow.
    ImageView *subtitleMark() const { return m_subtitleMark; }
    Label *timeLabel() const { return m_timeLabel; }

    int numberOfItemsInSection(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItemAt(CollectionView *collectionView, const IndexPath &indexPath) override;

private:
    void drawIt();
    QRect frame(const QRectF &f) const;

    NVPropsPaneCell *m_pane;
    bool m_landscape;
    Layout m_layout;
    std::shared_ptr<NVHolidayGiftModel> m_hgmodel;
    QList<HGProp_List> m_dataArrM;
    ImageView *m_leftBg = nullptr;
    ImageView *m_rightBg = nullptr;
    ImageView *m_festoon = nullptr;
    Label *m_themeLabel = nullptr;
    Label *m_subtitleLabel = nullptr;
    ImageView *m_subtitleMark = nullptr;
    bool m_markRoom = false;
    Label *m_timeLabel = nullptr;
    ImageView *m_contentBg = nullptr;
    CollectionView *m_collectionView = nullptr;
    NVWelfareClaim *m_claims;
};
