#pragma once

#include "Button.h"
#include "Label.h"
#include "NVPropsRightBaseCell.h"
#include "NVPorContentMallCell.h"

#include <type_traits>

// A turntable pane cell: the base pane of its orientation with the turntable in it. The
// landscape base gives the wheel its content image and shows the landscape rule; the
// portrait base shows the portrait rule.
template <typename Base, typename Pane>
class NVTurnTableCell : public Base
{
    static constexpr bool Landscape = std::is_base_of_v<NVPropsRightBaseCell, Base>;

public:
    Pane *pane() const { return m_pane; }

    using NVPropsPaneCell::binDataWithEvent;
    // Binds the pane's own menu; any other menu leaves the pane as it is.
    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64) override
    {
        const auto record = m_pane->bind(menuId, data);
        if (!record)
            return;
        this->setActivityEnded(m_pane->isEnded());
        this->showDayGift(record);
        if constexpr (Landscape)
            this->topTipLabel()->setText(record->rule_1);
        else
            this->bottomTips()->setText(record->rule_2);
    }

protected:
    explicit NVTurnTableCell(const QString &reuseIdentifier)
        : Base(reuseIdentifier)
    {
        if constexpr (Landscape)
            m_pane = new Pane(this, this->handleModel(), this->cellContentImage());
        else
            m_pane = new Pane(this, this->handleModel(), nullptr);
        m_pane->drawIt();
        this->dayGiftImage()->raise();
    }

private:
    Pane *m_pane = nullptr;
};
