#pragma once

#include "View.h"

class ImageView;
class Label;

// The empty state of a user-centre list: a clear 200 x 120 view with the picture
// "tj_tab_noPic.png" above a line of dark grey text.
class TJSuEmptyView : public View
{
    Q_OBJECT
public:
    explicit TJSuEmptyView(const QString &text, QWidget *parent = nullptr);

    ImageView *imageView() const { return m_imageView; }
    Label *textL() const { return m_textL; }

private:
    ImageView *m_imageView;
    Label *m_textL;
};
