#pragma once

#include "NVJHPropsModel.h"
#include "TableViewCell.h"

class ImageView;
class Label;

// A row of the second-level menu: a tier's title on row art, with a lock before a locked tier.
class NVJHMenuSubViewCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit NVJHMenuSubViewCell(const QString &reuseIdentifier = QStringLiteral("NVJHMenuSubViewCell"));

    ImageView *bgImage() const { return m_bgImage; }
    Label *label() const { return m_label; }
    QString menu_id() const { return m_menuId; }
    // The lock shown before a locked tier's title; empty for an open tier.
    QString lockImage() const { return m_lockImage; }

    void binData(const List &row, const QString &menuId);
    void showSelected(bool selected);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ImageView *m_bgImage;
    Label *m_label;
    QString m_menuId;
    QString m_lockImage;
};
