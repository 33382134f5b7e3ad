#pragma once

class QWidget;
class ZRQueuingScrollView;

// Gives a ZRQueuingScrollView the neighbours of its centre page. A delegate that is also a
// QObject is checked for being alive before every call.
class ZRQueuingScrollViewDelegate
{
public:
    virtual ~ZRQueuingScrollViewDelegate() = default;
    // The page before (after) view, or nullptr at the edge. A page is a widget that is also a
    // ZRReusablePage.
    virtual QWidget *queuingScrollViewViewBeforeView(ZRQueuingScrollView *scrollView, QWidget *view) = 0;
    virtual QWidget *queuingScrollViewViewAfterView(ZRQueuingScrollView *scrollView, QWidget *view) = 0;
    virtual void queuingScrollViewChangedFocusView(ZRQueuingScrollView *scrollView, QWidget *previousFocusView)
    {
        (void)scrollView;
        (void)previousFocusView;
    }
};
