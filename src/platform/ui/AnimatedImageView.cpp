/*
 * Plays pictures of several frames on top of a still image view. Each imageChanged leads to
 * pictureShown, which asks the shared loader for the frames. They come back through a callback to
 * play, and from there showFrame keeps itself going with one dispatched call per frame. The
 * generation counter ties a decode to the picture it was asked for, and stopAnimating raises it to
 * cut that tie.
 */
#include "AnimatedImageView.h"

#include "Dispatch.h"
#include "RemoteImageLoader.h"

#include <QPointer>

static_assert(RasterPicture::MaxAnimationBytes * 4 == RemoteImageLoader::MaxDecodedBytes,
              "an animation's frames take a quarter of the decoded bytes at most");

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
    // Comes before the base call, so that a picture shown during that call finds no old frames and
    // no pending decode, either of which would make pictureShown return early.
    stopAnimating();
    ImageView::setImageWithURL(url, placeholderName);
}

void AnimatedImageView::stopAnimating()
{
    // A decode still under way carries the old number, so its answer is dropped when it arrives.
    ++m_generation;
    m_decoding = false;
    Dispatch::cancel(m_tick);
    m_tick = 0;
    m_frames = {};
    m_current = 0;
}

// The loader has shown the picture (its first frame): its frames come from the disk copy.
void AnimatedImageView::pictureShown()
{
    // Frames already held or on their way end it here, so another imageChanged for the same
    // picture starts no second decode.
    if (!isShowingRemoteImage() || !m_frames.images.isEmpty() || m_decoding)
        return;
    m_decoding = true;
    const quint64 generation = m_generation;
    QPointer<AnimatedImageView> self(this);
    RemoteImageLoader::shared().loadAnimation(imageURL(), decodeBound(), MaxFrames,
                                              [self, generation](const RemoteImageLoader::Animation &animation) {
                                                  if (!self || self->m_generation != generation)
                                                      return;
                                                  self->m_decoding = false;
                                                  if (animation.images.size() > 1)
                                                      self->play(animation);
                                              });
}

void AnimatedImageView::play(const RemoteImageLoader::Animation &animation)
{
    m_frames = animation;
    showFrame(0);
}

void AnimatedImageView::showFrame(int index)
{
    m_current = index;
    display(Image::fromImage(m_frames.images.at(index), imageURL().toString()), true);
    const int delay = m_frames.delaysMs.at(index);
    // The frame after the last is the first again: with 3 frames, index 2 gives (2 + 1) % 3 = 0. A
    // delay of 0 or less becomes 100 ms.
    m_tick = Dispatch::after(delay > 0 ? delay : DefaultDelayMs, this,
                             [this] { showFrame((m_current + 1) % int(m_frames.images.size())); });
}
