#pragma once

#include "ViewLayer.h"

#include <QPainter>

#include <QFrame>
#include <QMoveEvent>
#include <QResizeEvent>
#include <type_traits>
#include <utility>

// Adds the kit's view features (ViewLayer) to a widget class: ViewMixin<QWidget>,
// ViewMixin<QLabel>, ViewMixin<QAbstractButton>. A subclass draws its content in
// paintContent() (within layerBounds()) instead of overriding paintEvent(), so background,
// rounded corners, border and transform wrap whatever it draws.
template <typename Base>
class ViewMixin : public Base, public ViewLayer
{
public:
    template <typename... Args>
        requires(!(std::is_base_of_v<ViewMixin, std::remove_cvref_t<Args>> || ...))
    explicit ViewMixin(Args &&...args)
        : Base(std::forward<Args>(args)...)
        , ViewLayer(this)
    {
    }
    ViewMixin(const ViewMixin &) = delete;
    ViewMixin &operator=(const ViewMixin &) = delete;

protected:
    virtual void paintContent(QPaintEvent *event)
    {
        if constexpr (!std::is_abstract_v<Base>)
            Base::paintEvent(event);
    }

    void paintEvent(QPaintEvent *event) override
    {
        paintLayer(event, [this](QPaintEvent *e) { paintContent(e); });
    }

    void moveEvent(QMoveEvent *event) override
    {
        Base::moveEvent(event);
        layerGeometryChanged();
    }

    void resizeEvent(QResizeEvent *event) override
    {
        Base::resizeEvent(event);
        layerGeometryChanged();
    }

    QPaintDevice *redirected(QPoint *offset) const override
    {
        if (QPaintDevice *device = contentRedirect()) {
            if (offset)
                *offset = QPoint();
            return device;
        }
        return Base::redirected(offset);
    }

    // While the content of a turned view is drawn into its image, a painter opened on the
    // view goes there, also when the view is drawn into another view's painter.
    QPainter *sharedPainter() const override
    {
        if (contentRedirect())
            return nullptr;
        return Base::sharedPainter();
    }

    // A frame (a label) draws inside its contents rect: keep that on the bounds while the
    // widget is the larger bounding box of a turned view.
    void layerBoundsChanged() override
    {
        if constexpr (std::is_base_of_v<QFrame, Base>) {
            const QRectF bounds = layerBounds();
            const QMargins extra(0, 0, qMax(0, this->width() - int(bounds.width())),
                                 qMax(0, this->height() - int(bounds.height())));
            if ((extra != QMargins() || m_boundsMargins) && this->contentsMargins() != extra) {
                this->setContentsMargins(extra);
                m_boundsMargins = extra != QMargins();
            }
        }
    }

private:
    bool m_boundsMargins = false;
};
