#pragma once

#include "View.h"

class Label;

// A column header of the online-time grid, in both orientations: a white separator on its
// left edge and the column's title.
class NVOWMenuView : public View
{
    Q_OBJECT
public:
    // Its title sized in the form (landscape or portrait) of the window it is in.
    NVOWMenuView(QWidget *parent, bool landscape);

    View *marginBg() const { return m_marginBg; }
    Label *menuLabel() const { return m_menuLabel; }
    // Shows the column's title on one line, its font made smaller where the title would
    // otherwise reach the column's edges.
    void setTitle(const QString &title);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitTitle();

    bool m_landscape;
    View *m_marginBg;
    Label *m_menuLabel;
};
