#pragma once

#include "Button.h"
#include "Items.h"

class ImageView;
class Label;

// An item of a portrait resource tier: its picture on the icon plate, its amount in a badge
// across the plate's lower right, and its name under the plate.
class NVPorPropsBtn : public Button
{
    Q_OBJECT
public:
    explicit NVPorPropsBtn(QWidget *parent = nullptr);

    const Items &model() const { return m_model; }
    void setModel(const Items &model);

    ImageView *iconBg() const { return m_iconBg; }
    ImageView *icon() const { return m_icon; }
    Label *name() const { return m_name; }
    Label *num() const { return m_num; }

private:
    void drawIt();

    Items m_model;
    ImageView *m_iconBg;
    ImageView *m_icon;
    Label *m_num;
    Label *m_name;
};
