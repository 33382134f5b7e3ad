#pragma once

#include "TJSuPostCell.h"

// One activity post: a card with its picture, a coloured tag, the title and the date.
class TJActivityCell : public TJSuPostCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJActivityCell");

    explicit TJActivityCell(QWidget *parent = nullptr);

    // The row's height at a table width: the picture keeps its proportion.
    static double heightForWidth(double width, double scale);

    // Keys read besides the post's: "flag", "flag_color".
    void setDic(const QVariantMap &dic) override;

    Label *tagL() const { return m_tagL; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Label *m_tagL;
};
