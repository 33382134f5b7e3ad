#pragma once

#include "Clock.h"
#include "ImageView.h"
#include "RemoteImageLoader.h"

#include <QImage>
#include <QList>

// The image view for pictures that may be animated (a GIF icon). It loads like an image
// view, through the remote image loader with its caches; once the picture has come, a
// picture of several frames plays them in a loop, each for its own delay, on the dispatch
// clock.
class AnimatedImageView : public ImageView
{
    Q_OBJECT
public:
    // Frames beyond this many are not played; an animation that long is a film, not an icon.
    // An animation also ends where its frames would pass the loader's budget of decoded bytes,
    // and one whose frames would take more than its share of that budget shows still.
    static constexpr int MaxFrames = 120;
    // A frame without a usable delay shows this long.
    static constexpr int DefaultDelayMs = 100;

    explicit AnimatedImageView(QWidget *parent = nullptr);
    explicit AnimatedImageView(const QString &imageName, QWidget *parent = nullptr);

    // As ImageView's, and stops what played before.
    void setImageWithURL(const QUrl &url, const QString &placeholderName = QString());

    // Stops the frames (the one shown stays) and forgets them.
    void stopAnimating();

    int frameCount() const { return int(m_frames.images.size()); }
    int currentFrame() const { return m_current; }
    // Whether the frames of the picture shown are being decoded.
    bool isDecodingFrames() const { return m_decoding; }

private:
    void pictureShown();
    void play(const RemoteImageLoader::Animation &animation);
    void showFrame(int index);

    // Its frames, counted in the loader's decoded bytes while the view keeps them.
    RemoteImageLoader::Animation m_frames;
    int m_current = 0;
    Clock::TimerId m_tick = 0;
    quint64 m_generation = 0;
    bool m_decoding = false;
};
