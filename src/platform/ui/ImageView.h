#pragma once

#include "EdgeInsets.h"
#include "Image.h"
#include "RemoteImageLoader.h"
#include "ViewMixin.h"

#include <QImage>
#include <QUrl>
#include <QWidget>
#include <functional>

// Shows one named image, or a picture loaded from an address, in its frame as its content
// mode says (stretched over the frame unless told otherwise).
// By default it lets touches through to what lies below; with user interaction enabled it
// takes (and swallows) them, and a touch that ends inside it is a tap: tapped() and the tap
// action run. Accessibility sees it as a graphic named by its owner.
class ImageView : public ViewMixin<QWidget>
{
    Q_OBJECT
public:
    // How the image takes the frame: stretched over it; scaled to fit inside it whole, or to
    // cover it (the overflow is cut off), keeping its proportions; or at its own size in the
    // middle. The image's own size is its size in points (a picture's in pixels).
    enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Center };
    Q_ENUM(ContentMode)

    explicit ImageView(QWidget *parent = nullptr);
    explicit ImageView(const QString &imageName, QWidget *parent = nullptr);

    ~ImageView() override;

    // Shows a named image (and stops a load that was under way).
    void setImageName(const QString &name);
    // The name of what the view shows: an image name, or the address of a loaded picture.
    QString imageName() const { return m_image.name(); }
    const Image &image() const { return m_image; }

    // Shows the named placeholder (when given) until the picture at url arrives; a failed
    // load leaves the placeholder. The picture of an earlier call never replaces that of a
    // later one, so a reused view shows only its latest address. The picture is decoded at
    // the view's size in device pixels (see RemoteImageLoader::decodeBound), and again when
    // the view's size asks for another.
    void setImageWithURL(const QUrl &url, const QString &placeholderName = QString());
    QUrl imageURL() const { return m_url; }
    bool isShowingRemoteImage() const { return m_remote; }
    // Stops the load under way (a reused cell's first step).
    void cancelImageLoad();
    // The bound the view's picture is decoded within, for its size now.
    QSize decodeBound() const;

    // Runs on every tap while the view takes touches (see setUserInteractionEnabled); it may
    // close the screen that holds the view.
    void setTapAction(std::function<void()> action) { m_tapAction = std::move(action); }
    bool hasTapAction() const { return bool(m_tapAction); }

    void setContentMode(ContentMode mode);
    ContentMode contentMode() const { return m_contentMode; }
    // Where the image lands in the view's bounds for the content mode (empty without an image).
    QRectF imageRect() const;

    // A resizable image: the caps (in the image's own units) keep their size at the edges
    // and only the part between them stretches. Zero insets stretch the whole image.
    void setCapInsets(const EdgeInsets &capInsets);
    EdgeInsets capInsets() const { return m_capInsets; }
    // Pixels the caps take per image unit (1 by default): a view drawn at a point scale draws
    // its caps at that scale too.
    void setCapScale(double scale);
    double capScale() const { return m_capScale; }

signals:
    void imageChanged();
    void tapped();

protected:
    // Shows image now; remote says whether it is the picture of imageURL().
    void display(const Image &image, bool remote);
    void resizeEvent(QResizeEvent *event) override;
    void paintContent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void paintWithCaps(QPainter &painter, const QRectF &target);
    // Asks the loader for the picture of m_url at the view's size; until it arrives the
    // placeholder shows, or with showPlaceholder false what the view shows now.
    void requestPicture(const Image &placeholder, bool showPlaceholder);

    Image m_image;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    double m_capScale = 1;
    EdgeInsets m_capInsets;
    // The image at its own size for the caps, kept per pixel ratio.
    QImage m_capsRaster;
    QUrl m_url;
    QSize m_bound;
    bool m_remote = false;
    quint64 m_generation = 0;
    RemoteImageLoader::Handle m_load;
    std::function<void()> m_tapAction;
    bool m_pressed = false;
};
