#pragma once

#include "ImageView.h"

// The image view for pictures that may be animated (a GIF icon). It loads like an image
// view, through the remote image loader with its caches, and shows the picture's first frame.
class AnimatedImageView : public ImageView
{
    Q_OBJECT
public:
    explicit AnimatedImageView(QWidget *parent = nullptr);
    explicit AnimatedImageView(const QString &imageName, QWidget *parent = nullptr);
};
