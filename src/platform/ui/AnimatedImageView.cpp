#include "AnimatedImageView.h"

#include "Dispatch.h"
#include "RasterPicture.h"
#include "RemoteImageLoader.h"

#include <QFile>
#include <QImageReader>
#include <QPointer>

AnimatedImageView::AnimatedImageView(QWidget *parent)
    : ImageView(parent)
{
    connect(this, &ImageView::imageChanged, this, &AnimatedImageView::pictureShown);
}

AnimatedImageView::AnimatedImageView(const QString &imageName, QWidget *parent)
    : ImageView(imageName, parent)
{
    connect(this, &ImageView::imageChanged, this, &AnimatedImageView::pictureShown);
}

void AnimatedImageView::setImageWithURL(const QUrl &url, const QString &placeholderName)
{
    stopAnimating();
    ImageView::setImageWithURL(url, placeholderName);
}

void AnimatedImageView::stopAnimating()
{
    ++m_generation;
    m_decoding = false;
    Dispatch::cancel(m_tick);
    m_tick = 0;
    m_frames.clear();
    m_delays.clear();
    m_current = 0;
}

AnimatedImageView::Frames AnimatedImageView::decode(const QString &path, qint64 maxPixels, const QSize &bound)
{
    Frames frames;
    // The disk copy of a server's picture: read by the same rule as the picture itself.
    QFile file(path);
    QImageReader reader;
    if (!file.open(QIODevice::ReadOnly) || !RasterPicture::prepare(reader, &file))
        return frames;
    if (!reader.supportsAnimation() || reader.imageCount() < 2)
        return frames;
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > maxPixels)
        return frames;
    // Frames at the view's size, as the loader's pictures, keeping their size in points.
    const QSize target = RemoteImageLoader::decodedSize(size, bound);
    if (target != size)
        reader.setScaledSize(target);
    while (frames.images.size() < MaxFrames && reader.canRead()) {
        QImage frame = reader.read();
        if (frame.isNull())
            break;
        if (target != size)
            frame.setDevicePixelRatio(qreal(frame.width()) / size.width());
        frames.images << frame;
        const int delay = reader.nextImageDelay();
        frames.delaysMs << (delay > 0 ? delay : DefaultDelayMs);
    }
    return frames;
}

// The loader has shown the picture (its first frame): read its frames from the disk copy.
void AnimatedImageView::pictureShown()
{
    if (!isShowingRemoteImage() || !m_frames.isEmpty() || m_decoding)
        return;
    const QString path = RemoteImageLoader::shared().cachedFilePath(imageURL());
    m_decoding = true;
    const quint64 generation = m_generation;
    const QSize bound = decodeBound();
    QPointer<AnimatedImageView> self(this);
    RemoteImageLoader::shared().decodeAsync([self, generation, path, bound] {
        const Frames frames = decode(path, RemoteImageLoader::DefaultMaxPixels, bound);
        Dispatch::mainAsync([self, generation, frames] {
            if (!self || self->m_generation != generation)
                return;
            self->m_decoding = false;
            if (frames.images.size() > 1)
                self->play(frames);
        });
    });
}

void AnimatedImageView::play(const Frames &frames)
{
    m_frames = frames.images;
    m_delays = frames.delaysMs;
    showFrame(0);
}

void AnimatedImageView::showFrame(int index)
{
    m_current = index;
    display(Image::fromImage(m_frames.at(index), imageURL().toString()), true);
    m_tick = Dispatch::after(m_delays.at(index), this, [this] { showFrame((m_current + 1) % int(m_frames.size())); });
}
