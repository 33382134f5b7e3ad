#pragma once

#include "CollectionViewCell.h"
#include "Items.h"

class ImageView;
class Label;
class TextView;

// A prop of a privilege tier in the tier's grid: its name over its icon and count, and its
// description below. Laid out for the landscape pane; binType(1) lays it out for the portrait one.
class NVPrivilegeChildCell : public CollectionViewCell
{
    Q_OBJECT
public:
    explicit NVPrivilegeChildCell(QWidget *parent = nullptr);

    static QString reuseIdentifier() { return QStringLiteral("NVPrivilegeChildCell"); }

    void binData(const Items &item);
    // 1: the portrait layout; any other value changes nothing.
    void binType(qint64 type);

    const Items &model() const { return m_model; }
    ImageView *backImg() const { return m_backImg; }
    Label *name() const { return m_name; }
    ImageView *iconBg() const { return m_iconBg; }
    ImageView *icon() const { return m_icon; }
    Label *num() const { return m_num; }
    TextView *giftContent() const { return m_giftContent; }

private:
    void setupChilds();
    void layOut(bool landscape);

    Items m_model;
    ImageView *m_backImg;
    Label *m_name;
    ImageView *m_iconBg;
    ImageView *m_icon;
    Label *m_num;
    TextView *m_giftContent;
};
