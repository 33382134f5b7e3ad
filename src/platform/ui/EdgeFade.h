#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class ScrollView;

// A band over the foot of a scrolling text or list whose content goes on below: the last
// line fades into the colour behind it, so a cut reads as "more below". It takes no touches.
class EdgeFade : public QWidget
{
    Q_OBJECT
public:
    EdgeFade(const QColor &color, QWidget *parent);

    // Keeps the band over the foot of scroll (height pixels high, inside its frame), shown
    // while content lies below what it shows and scroll itself shows. A scroll that clips its
    // content short of its foot (a band kept for a cue) gives that band as footInset: the
    // fade then ends where the content is cut, over no cue.
    void follow(ScrollView *scroll, int height, int footInset = 0);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QColor m_color;
    QPointer<ScrollView> m_scroll;
    int m_height = 0;
    int m_footInset = 0;
};
