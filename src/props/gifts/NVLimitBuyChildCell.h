#pragma once

#include "NVJHPropsModel.h"
#include "NVPropsPaneEvent.h"
#include "TableViewCell.h"

#include <optional>

class Button;
class ImageView;
class Label;
class NVJHPropsButton;
class ScrollView;

// One limit-buy pack: its name, the count-down to the end of the offer, a strip of its props
// and the price button. This class is the landscape row; NVPorLimitBuyChildCell the portrait.
class NVLimitBuyChildCell : public TableViewCell
{
    Q_OBJECT
public:
    NVLimitBuyChildCell();
    ~NVLimitBuyChildCell() override;

    // Shows the pack and counts its offer down from lost_time, or from remaining when the
    // offer's count-down already runs for this listing.
    void binData(const List &listmodel, std::optional<double> remaining = std::nullopt);
    const List &listmodel() const { return m_listmodel; }
    NVPaneEventBlock eventHandlerBlock;
    void getBtnClick();

    ImageView *contentBg() const { return m_contentBg; }
    Label *titleLabel() const { return m_titleLabel; }
    Label *countLabel() const { return m_countLabel; }
    ScrollView *scrollView() const { return m_scrollView; }
    Button *getBtn() const { return m_getBtn; }
    QList<NVJHPropsButton *> tiles() const;

    static QString countdownKey(const List &pack);
    // "HH:MM:SS" of the seconds within the day.
    static QString countText(qint64 seconds);

protected:
    explicit NVLimitBuyChildCell(bool landscape);

private:
    void drawIt();
    QRectF frame(double x, double y, double width, double height) const;
    double s(double x) const;
    void startCountdown(double seconds);

    bool m_landscape;
    List m_listmodel;
    // The count-down whose ticks this row shows; a row given another pack ignores the
    // earlier pack's ticks.
    QString m_countdownKey;
    ImageView *m_contentBg;
    Label *m_titleLabel;
    Label *m_countLabel;
    ScrollView *m_scrollView;
    Button *m_getBtn;
};

class NVPorLimitBuyChildCell : public NVLimitBuyChildCell
{
    Q_OBJECT
public:
    NVPorLimitBuyChildCell();
};
