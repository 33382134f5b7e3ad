#pragma once

#include "Button.h"
#include "EdgeInsets.h"

// A button whose touch area is its bounds inset by touchInsets (negative values enlarge
// it). A press in the enlarged area outside the bounds reaches it through its parent.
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

private:
    EdgeInsets m_touchInsets;
};
