#pragma once

#include "RefreshComponent.h"

// The load-more footer: it sits right after the content (the scroll view's bottom inset grows
// by its height) and begins refreshing by itself once it comes fully into sight while the
// content is scrolled towards it, or when a list shorter than the view is pushed up (a drag or
// a wheel towards its end). In
// NoMoreData it shows its title for that state and triggers no more until reset.
class RefreshFooter : public RefreshComponent
{
    Q_OBJECT
public:
    explicit RefreshFooter(std::function<void()> block = {}, QWidget *parent = nullptr);

    void beginRefreshing() override;
    void endRefreshing() override;
    void endRefreshingWithNoMoreData();
    // Back to Idle from NoMoreData.
    void resetNoMoreData();

protected:
    void attached() override;
    void detached() override;
    void place() override;
    void heightChanged(int delta) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scrolled();
    bool contentFillsView() const;

    // The room added under the content, 0 when none.
    double m_insetAdded = 0;
    double m_lastOffset = 0;
};
