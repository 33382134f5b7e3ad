#pragma once

#include "TJSuOrderModel.h"
#include "TableViewCell.h"

#include <array>

class ImageView;
class Label;

// One game of the reservation lists: icon, name, up to three welfare tags, a summary line
// and the game box's discount tag in the top-right corner.
class TJSuOrderCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TJSuOrderCell");
    static constexpr double kRowHeight = 90;
    static constexpr int kTagCount = 3;
    static constexpr int kFirstTag = 10;

    explicit TJSuOrderCell(QWidget *parent = nullptr);

    void setModel(const TJSuOrderModel &model);
    const TJSuOrderModel &model() const { return m_model; }

    ImageView *iconView() const { return m_iconView; }
    Label *nameL() const { return m_nameL; }
    Label *showL() const { return m_showL; }
    Label *tagL() const { return m_tagL; }
    // The welfare tag label of view tag 10 + i.
    Label *viewWithTag(int tag) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutTags();

    ImageView *m_iconView;
    Label *m_nameL;
    Label *m_showL;
    Label *m_tagL;
    std::array<Label *, kTagCount> m_tags;
    View *m_line;
    TJSuOrderModel m_model;
};
