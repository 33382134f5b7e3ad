#pragma once

#include "ViewController.h"

#include <QList>
#include <QPointer>
#include <functional>

class Button;
class ScrollView;
class View;

// A user-centre tab that pages through its child pages under a rounded segmented bar. A
// segment tap scrolls to its page; a swipe selects the segment of the page it comes to rest
// on. Each page's view is made and added the first time its page is reached and stays
// afterwards. The back button closes the whole user centre.
class TJSuPagerVC : public ViewController
{
    Q_OBJECT
public:
    struct Page {
        QString title;
        std::function<ViewController *()> make;
    };

    // barWidth gives the segmented bar's width from the view's width.
    TJSuPagerVC(const QString &title, QList<Page> pages, std::function<double(double viewWidth)> barWidth,
                QObject *parent = nullptr);

    // Made on first use, like the view's other parts.
    View *topView();
    ScrollView *scrollView();
    Button *backBtn();
    // The segments, tags 10 and up in page order.
    QList<Button *> segments() const { return m_segments; }
    Button *nowBtn() const;
    // The pages, made when the view loads.
    QList<ViewController *> pages() const;
    // The page the pager shows (the page of the selected segment once a scroll has ended).
    int currentIndex() const;
    // True once the page's view was added to the pager.
    bool isPageShown(int index) const;

    // The segments' action: a tap on the selected one does nothing.
    void doBtnClick(Button *button);
    void goBack();

    static constexpr int kFirstTag = 10;

protected:
    void viewDidLoad() override;
    void viewWillLayoutSubviews() override;

private:
    void _initUI();
    void addVcs();
    void select(Button *button);
    // A scroll came to rest: the page under it is shown, and after a swipe its segment selected.
    void scrollViewDidEndScrollingAnimation();
    void scrollViewDidEndDecelerating();
    int indexAtOffset() const;
    QRectF pageFrame(int index) const;

    QString m_title;
    QList<Page> m_pageList;
    std::function<double(double)> m_barWidth;
    QList<QPointer<ViewController>> m_pages;
    QPointer<View> m_topView;
    QPointer<ScrollView> m_scrollView;
    QPointer<Button> m_backBtn;
    QList<Button *> m_segments;
    QPointer<Button> m_nowBtn;
};
