#pragma once

#include "NoticePopupView.h"

class ImageView;

// The age notice: a title and a text, shown when the player taps the age badge.
class NVJHNoticeView : public NoticePopupView
{
    Q_OBJECT
public:
    NVJHNoticeView();

    // Takes the reply's data: {title, content}.
    void binData(const QJsonValue &data);

    ImageView *titleBg() const { return m_titleBg; }

protected:
    void layoutParts() override;

private:
    void drawIt();

    ImageView *m_titleBg = nullptr;
};
