#pragma once

#include "NVJHShopGiftModel.h"
#include "NVPropsPaneEvent.h"
#include "TableViewCell.h"

class Button;
class ImageView;
class Label;
class NVJHPropsButton;
class ScrollView;

// A pack of the coin shop: its title, its props in a strip of tiles (a tapped tile shows
// its tip) and the exchange button, which asks the pane (kind 4, {"good_id"}) to confirm.
class NVJHShopGiftCoinCell : public TableViewCell
{
    Q_OBJECT
public:
    // Laid out in the form (landscape or portrait) of the window its list is in.
    explicit NVJHShopGiftCoinCell(bool landscape, QWidget *parent = nullptr);

    static QString reuseIdentifier() { return QStringLiteral("NVJHShopGiftCoinCell"); }
    static constexpr qint64 ExchangeKind = 4;

    void binShopData(const NVJHShopGiftModel &listmodel);
    const NVJHShopGiftModel &listmodel() const { return m_listmodel; }

    NVPaneEventBlock eventHandlerBlock() const { return m_eventHandlerBlock; }
    void setEventHandlerBlock(NVPaneEventBlock block) { m_eventHandlerBlock = std::move(block); }

    // The exchange button's action.
    void getBtnClick();
    // A tile's action: its prop's tip beside it (landscape, in the pane) or over it in the
    // portrait gift window.
    void clickFixedBtn(NVJHPropsButton *tile);

    ImageView *contentBg() const { return m_contentBg; }
    Label *titleLabel() const { return m_titleLabel; }
    ScrollView *scrollView() const { return m_scrollView; }
    Button *getBtn() const { return m_getBtn; }
    QList<NVJHPropsButton *> tiles() const;

private:
    void drawIt();
    double s(double length) const;
    QRectF designFrame(double x, double y, double width, double height) const;

    bool m_landscape;
    NVJHShopGiftModel m_listmodel;
    NVPaneEventBlock m_eventHandlerBlock;
    ImageView *m_contentBg;
    Label *m_titleLabel;
    ScrollView *m_scrollView;
    Button *m_getBtn;
};
