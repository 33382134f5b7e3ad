#pragma once

#include "Button.h"
#include "NVResourcesPropsModel.h"

class ImageView;
class Label;

// A tier of the resource store in landscape: the tier's picture, title and price on the
// tier art, which turns to its selected art when the tier is selected, and a badge while
// the tier can be claimed.
class NVResourceBtn : public Button
{
    Q_OBJECT
public:
    explicit NVResourceBtn(QWidget *parent = nullptr);

    const RPList &model() const { return m_model; }
    void setModel(const RPList &model);

    ImageView *icon() const { return m_icon; }
    ImageView *prop_getImg() const { return m_propGetImg; }
    Label *name() const { return m_name; }
    Label *money() const { return m_money; }

    bool isLandscape() const { return m_landscape; }

protected:
    NVResourceBtn(bool landscape, QWidget *parent);

private:
    void drawIt();
    QRect frame(double x, double y, double width, double height) const;

    bool m_landscape;
    RPList m_model;
    ImageView *m_propGetImg;
    ImageView *m_icon;
    Label *m_name;
    Label *m_money;
};
