#pragma once

#include "TJUserMsgModel.h"
#include "TableViewCell.h"

class ImageView;
class Label;
class View;

// One message: icon, title and time on the first line, the short text under them, and a
// red dot on the icon while it is unread.
class TJUserMsgCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJUserMsgCell");
    static constexpr double kRowHeight = 82;

    explicit TJUserMsgCell(QWidget *parent = nullptr);

    void setModel(const TJUserMsgModel &model);
    const TJUserMsgModel &model() const { return m_model; }

    ImageView *iconView() const { return m_iconView; }
    Label *nameL() const { return m_nameL; }
    Label *timeL() const { return m_timeL; }
    Label *showL() const { return m_showL; }
    View *pointView() const { return m_pointView; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ImageView *m_iconView;
    Label *m_nameL;
    Label *m_timeL;
    Label *m_showL;
    View *m_pointView;
    View *m_line;
    TJUserMsgModel m_model;
};
