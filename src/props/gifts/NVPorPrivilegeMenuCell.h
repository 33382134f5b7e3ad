#pragma once

#include "NVJHPropsModel.h"
#include "NVJHVoucherRoleModel.h"
#include "NVTotalChargeModel.h"
#include "TableViewCell.h"

class ImageView;
class Label;

// A row of the portrait tier menu: the tier's title on the submenu art, the selected art
// while its row is selected. A closed privilege tier shows a lock before its title.
class NVPorPrivilegeMenuCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit NVPorPrivilegeMenuCell(const QString &reuseIdentifier = QStringLiteral("NVPorPrivilegeMenuCell"));

    ImageView *bgImage() const { return m_bgImage; }
    Label *label() const { return m_label; }
    const QString &menu_id() const { return m_menuId; }

    // A tier of the privilege menus "3", "4" and "5": locked while it is not open.
    void binData(const List &tier, const QString &menuId);
    // A tier of the cumulative-charge menu: its title alone.
    void binData(const TCList &tier, const QString &menuId);
    // A row of the list mode.
    void binData(const NVJHVoucherRoleModel &role);

protected:
    void selectedChanged() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showTitle(const QString &title, bool locked);
    // The title again at the label's width, its lines balanced.
    void layoutTitle();

    ImageView *m_bgImage;
    Label *m_label;
    QString m_menuId;
    QString m_title;
    bool m_locked = false;
    bool m_hasTitle = false;
};
