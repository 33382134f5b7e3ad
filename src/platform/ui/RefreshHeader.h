#pragma once

#include "RefreshComponent.h"

// The pull-down refresh header: it sits above the content. Pulled down past its own height
// it turns to Pulling; let go there, it begins refreshing and stays in sight (the scroll
// view's top inset grows by its height) until endRefreshing().
class RefreshHeader : public RefreshComponent
{
    Q_OBJECT
public:
    explicit RefreshHeader(std::function<void()> block = {}, QWidget *parent = nullptr);

    // Scrolls the header into sight (when no finger holds the content) and runs the action.
    void beginRefreshing() override;
    // Back to Idle; the content slides back over the header.
    void endRefreshing() override;

protected:
    void attached() override;
    void detached() override;
    void place() override;
    void heightChanged(int delta) override;

private:
    double pullThreshold() const;

    double m_insetAdded = 0;
};
