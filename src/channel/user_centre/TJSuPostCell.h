#pragma once

#include "TableViewCell.h"

#include <QVariantMap>

class ImageView;
class Label;
class View;

// One post of a user-centre list (an activity, a guide): a white card with the post's picture
// on top and its title and date under it.
class TJSuPostCell : public TableViewCell
{
    Q_OBJECT
public:
    TJSuPostCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // Keys read: "post_title", "post_date", "pic1".
    virtual void setDic(const QVariantMap &dic);
    QVariantMap dic() const { return m_dic; }

    View *bgView() const { return m_bgView; }
    Label *nameL() const { return m_nameL; }
    Label *timeL() const { return m_timeL; }
    ImageView *picView() const { return m_picView; }

    static constexpr double kMargin = 12;
    static constexpr double kTextHeight = 62;

    // A row's height at a table width when its picture keeps the proportion (height / width)
    // of the posts' art.
    static double heightForWidth(double width, double pictureRatio);
    static double pictureHeightForWidth(double width, double pictureRatio);

protected:
    // Places the card under a margin: the picture of the given height, the title from
    // titleLeft on, the date under it.
    void layoutCard(double pictureHeight, double titleLeft);

private:
    View *m_bgView;
    Label *m_nameL;
    Label *m_timeL;
    ImageView *m_picView;
    QVariantMap m_dic;
};
