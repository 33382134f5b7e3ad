#pragma once

#include "View.h"

#include <QHash>
#include <QPointer>
#include <functional>

class ActivityIndicator;
class Label;
class ScrollView;

// What the pull-down header and the load-more footer share: a strip of a scroll view with a
// state, a title for each state in a centred label, a spinner while refreshing and the action
// that runs when refreshing begins. The scroll view owns it (ScrollView::setRefreshHeader /
// setRefreshFooter); it follows the scroll view's offset and content size from then on.
class RefreshComponent : public View
{
    Q_OBJECT
public:
    enum State { Idle, Pulling, Refreshing, NoMoreData };

    void setRefreshingBlock(std::function<void()> block) { m_block = std::move(block); }

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == Refreshing; }
    // Moves to Refreshing (when not there already) and runs the action.
    virtual void beginRefreshing() = 0;
    virtual void endRefreshing() = 0;

    void setTitle(const QString &title, State state);
    QString title(State state) const { return m_titles.value(state); }
    Label *stateLabel() const { return m_label; }
    // The label's text follows the state whether or not it is shown.
    void setStateLabelHidden(bool hidden);

    // The name UI-test tools find it by (its object name, which the accessibility bridge reports).
    void setAccessibilityIdentifier(const QString &identifier) { setObjectName(identifier); }
    QString accessibilityIdentifier() const { return objectName(); }

    ScrollView *scrollView() const { return m_scrollView; }

    // 54 points.
    static int defaultHeight();
    // The strip's height for the point scale of its scroll view's window: it grows with a window
    // larger than the default, as the rows it heads and ends.
    int heightForScale(double scale) const { return qRound(defaultHeight() * scale); }

signals:
    void stateChanged(RefreshComponent::State state);

protected:
    explicit RefreshComponent(QWidget *parent = nullptr);

    void setState(State state);
    void runBlock();
    // Called once by the scroll view that takes it, and when it lets it go: gives back the room
    // the strip took.
    virtual void attached() {}
    virtual void detached() {}
    // Places the strip for the scroll view's offset, size and content size now.
    virtual void place() = 0;
    // The strip grew or shrank by delta with its window's scale: room it took is adjusted.
    virtual void heightChanged(int delta) { Q_UNUSED(delta); }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class ScrollView;
    void layoutContent();
    void attach(ScrollView *scrollView);
    // Height and title size at the scale of the scroll view's window.
    void followScale();

    QPointer<ScrollView> m_scrollView;
    State m_state = Idle;
    QHash<int, QString> m_titles;
    Label *m_label;
    ActivityIndicator *m_spinner;
    std::function<void()> m_block;
    double m_scale = 0;
};
