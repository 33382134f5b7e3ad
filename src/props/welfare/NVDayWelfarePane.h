#pragma once

#include "Button.h"
#include "Label.h"
#include "NVDayWelfareContent.h"
#include "NVJHPropsModel.h"
#include "NVPropsPaneCell.h"

#include <memory>

// What the two daily welfare panes (menu 9) share over their orientation's base cell: the
// content laid out in the pane and the binding. The daily gift always shows as claimed and
// takes no taps; a binding without the menu's record shows empty texts and still asks for
// the shop.
template <typename Base>
class NVDayWelfarePane : public Base
{
public:
    std::shared_ptr<NVJHPropsModel> model() const { return m_model; }
    NVDayWelfareContent *content() const { return m_content; }

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64) override
    {
        this->setDayGift(NVPropsPaneCell::DayGift::Claimed);
        if (menuId != QLatin1String("9"))
            return;
        m_model = menuRecord<NVJHPropsModel>(data, menuId);
        this->showRecordTexts(m_model ? *m_model : NVJHPropsModel());
        this->setActivityEnded(false);
        m_content->bind(m_model ? m_model->menu_id : QString());
    }
    using NVPropsPaneCell::binDataWithEvent;

protected:
    NVDayWelfarePane(const QString &reuseIdentifier, bool landscape)
        : Base(reuseIdentifier)
    {
        m_content = new NVDayWelfareContent(this, landscape,
                                            [this](qint64 kind, const QVariant &payload) { this->sendEvent(kind, payload); });
        this->dayGiftImage()->raise();
        this->nosetLabel()->raise();
    }

private:
    std::shared_ptr<NVJHPropsModel> m_model;
    NVDayWelfareContent *m_content = nullptr;
};
