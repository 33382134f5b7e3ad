#pragma once

#include "NVPropsContentController.h"

// The content of the portrait gift and super-discount windows: the panes of menus 2 to 10,
// whose own tier choice comes back through selectBlock.
class NVPorContentViewController : public NVPropsContentController
{
    Q_OBJECT
public:
    NVPorContentViewController();

    void setSelectBlock(NVPaneSelectBlock block) { m_selectBlock = std::move(block); }

protected:
    NVPropsPaneCell *makeBaseCell() const override;
    QString baseCellClass() const override { return QStringLiteral("NVPorContentGiftCell"); }
    void prepareCell(NVPropsPaneCell *cell) override;

private:
    NVPaneSelectBlock m_selectBlock;
};
