#pragma once

#include "TableViewCell.h"

#include <QVariantMap>

class ImageView;
class Label;
class View;

// One activity post: a card with its picture, a coloured tag, the title and the date.
class TJActivityCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJActivityCell");

    explicit TJActivityCell(QWidget *parent = nullptr);

    // The row's height at a table width: the picture keeps its proportion.
    static double heightForWidth(double width);

    // Keys read: "flag", "flag_color", "post_title", "post_date", "pic1".
    void setDic(const QVariantMap &dic);
    QVariantMap dic() const { return m_dic; }

    View *bgView() const { return m_bgView; }
    Label *nameL() const { return m_nameL; }
    Label *tagL() const { return m_tagL; }
    Label *timeL() const { return m_timeL; }
    ImageView *picView() const { return m_picView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    View *m_bgView;
    Label *m_nameL;
    Label *m_tagL;
    Label *m_timeL;
    ImageView *m_picView;
    QVariantMap m_dic;
};
