#pragma once

#include "CollectionViewCell.h"
#include "NVJHVoucherListModel.h"

class AnimatedImageView;
class ImageView;
class Label;

// A recommended game of the daily welfare pane's grid: its icon (the animated view for a
// GIF address) over its name. It takes no taps.
class NVVoucherRecommendCell : public CollectionViewCell
{
    Q_OBJECT
public:
    // Laid out in the form (landscape or portrait) of the window its grid is in.
    explicit NVVoucherRecommendCell(bool landscape, QWidget *parent = nullptr);

    static QString reuseIdentifier() { return QStringLiteral("NVVoucherRecommendCell"); }

    void binModel(const NVJHVoucherListModel &model);
    const NVJHVoucherListModel &model() const { return m_model; }

    bool isLandscape() const { return m_landscape; }
    ImageView *contentBg() const { return m_contentBg; }
    AnimatedImageView *icon() const { return m_icon; }
    ImageView *iconImge() const { return m_iconImge; }
    Label *nameLabel() const { return m_nameLabel; }

private:
    void drawIt();
    QRectF designFrame(double x, double y, double width, double height) const;

    bool m_landscape;
    NVJHVoucherListModel m_model;
    ImageView *m_contentBg;
    AnimatedImageView *m_icon;
    ImageView *m_iconImge;
    Label *m_nameLabel;
};
