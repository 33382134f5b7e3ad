#pragma once

#include "PointScale.h"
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

    // A row's height in pixels at a table width in pixels and the window's point scale, when
    // its picture keeps the proportion (height / width) of the posts' art.
    static double heightForWidth(double width, double pictureRatio, double scale);
    // The picture's height in points at a row width in points.
    static double pictureHeightForWidth(double width, double pictureRatio);

protected:
    // Places the card under a margin: the picture of the given height, the title from
    // titleLeft on, the date under it; in points, at at's scale.
    void layoutCard(const PointScale::Frames &at, double pictureHeight, double titleLeft);

private:
    View *m_bgView;
    Label *m_nameL;
    Label *m_timeL;
    ImageView *m_picView;
    QVariantMap m_dic;
};
