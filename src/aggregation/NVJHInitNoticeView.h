#pragma once

#include "NoticePopupView.h"

#include <QJsonObject>

// The start-up notice: a title over plain text (type "1"), a web page (type "2") or a
// text followed by a link (type "3").
class NVJHInitNoticeView : public NoticePopupView
{
    Q_OBJECT
public:
    NVJHInitNoticeView();

    // Takes the whole "/init" reply.
    void binData(const QJsonObject &reply);
    // False for a page notice whose address is refused and that has no text to show instead:
    // it is not shown, as a notice without a title is not.
    bool hasBody() const { return m_hasBody; }

    QString contentStr() const { return m_contentStr; }
    QString contentUrl() const { return m_contentUrl; }

protected:
    void layoutParts() override;

private:
    void drawIt();
    void linkTapped();

    QString m_contentStr;
    QString m_contentUrl;
    bool m_hasBody = true;
};
