#pragma once

#include "Button.h"
#include "EdgeInsets.h"

// A button whose touch area is its bounds inset by touchInsets (negative values enlarge
// it). A press in the enlarged area outside the bounds that lands on its parent itself
// reaches it through the parent; a sibling under that press keeps it.
class ZRButton : public Button
{
    Q_OBJECT
public:
    explicit ZRButton(QWidget *parent = nullptr);

    void setTouchInsets(const EdgeInsets &insets) { m_touchInsets = insets; }
    EdgeInsets touchInsets() const { return m_touchInsets; }
    bool pointInside(const QPointF &point) const;

protected:
    bool hitButton(const QPoint &pos) const override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchParent();

    EdgeInsets m_touchInsets;
    QPointer<QWidget> m_watched;
    bool m_forwarding = false;
};
