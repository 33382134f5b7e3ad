#pragma once

#include "DelegateRef.h"
#include "ScrollView.h"
#include "ZRQueuingScrollViewDelegate.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>

class ZRReusablePage;

// A paging scroll view that holds at most three pages (left, centre, right) in a content of
// three page widths. It asks its delegate for the neighbours of the centre page, moves its
// slots along when the player reaches a side page and recentres without a visible jump, and
// recycles the pages that fall out by reuse identifier. A side without a neighbour cannot be
// scrolled into.
class ZRQueuingScrollView : public ScrollView
{
    Q_OBJECT
public:
    explicit ZRQueuingScrollView(QWidget *parent = nullptr);
    ~ZRQueuingScrollView() override;

    void setDelegate(ZRQueuingScrollViewDelegate *delegate) { m_delegate.reset(delegate); }
    ZRQueuingScrollViewDelegate *delegate() const { return m_delegate.get(); }

    void setPagePadding(double padding) { m_pagePadding = padding; }
    double pagePadding() const { return m_pagePadding; }

    // Shows view as the only page; the next layout fetches its neighbours.
    void displayView(QWidget *view);
    // A recycled page of the identifier, prepared for reuse; nullptr when there is none.
    QWidget *reusableViewWithIdentifer(const QString &identifier);
    void recycleView(QWidget *view);

    QWidget *leftView() const { return m_left; }
    QWidget *centerView() const { return m_center; }
    QWidget *rightView() const { return m_right; }
    QWidget *focusView() const { return m_focus; }
    QList<QWidget *> allViews() const;
    // -1 not laid out since displayView(), 0 no neighbour, 1 right only, 2 both, 3 left only.
    int location() const { return m_location; }

    bool contentOffsetIsValid() const;
    void scrollToNextPageAnimated(bool animated);
    void scrollToPreviousPageAnimated(bool animated);
    QPointF targetContentOffset() const { return m_targetContentOffset; }
    void locateTargetContentOffset();
    QRectF contentBounds() const;

    QRectF centerViewFrameForBounds(const QRectF &bounds) const;
    QRectF leftViewFrameForBounds(const QRectF &bounds, const QRectF &centerFrame) const;
    QRectF rightViewFrameForBounds(const QRectF &bounds, const QRectF &centerFrame) const;

    // Runs the layout now (it also runs on the main queue after a change).
    void layoutSubviews();

protected:
    void layoutContent() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF bounds() const;
    void updateForBounds(const QRectF &bounds);
    void updateInsets(const QRectF &bounds, double translation, bool initialize);
    QWidget *viewBeforeCenterView();
    QWidget *viewAfterCenterView();
    QWidget *calculateFocusView() const;
    void setFocusView(QWidget *view);
    void addPage(QWidget *view);
    void removePage(QWidget *view);
    void onScroll();

    DelegateRef<ZRQueuingScrollViewDelegate> m_delegate;
    QHash<QString, QList<QPointer<QWidget>>> m_reusableViewSets;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_center;
    QPointer<QWidget> m_right;
    QPointer<QWidget> m_focus;
    int m_location = -1;
    QPointF m_targetContentOffset;
    double m_pagePadding = 15;
    bool m_laying = false;
};
