#pragma once

#include "Image.h"
#include "ViewMixin.h"

#include <QWidget>

// Shows one named image stretched over its frame. By default it lets touches through
// to what lies below; with user interaction enabled it takes (and swallows) them.
class ImageView : public ViewMixin<QWidget>
{
    Q_OBJECT
public:
    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QString &imageName, QWidget *parent = nullptr);

    void setImageName(const QString &name);
    QString imageName() const { return m_image.name(); }
    const Image &image() const { return m_image; }

protected:
    void paintContent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Image m_image;
};
