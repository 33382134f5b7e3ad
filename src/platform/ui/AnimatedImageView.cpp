#include "AnimatedImageView.h"

AnimatedImageView::AnimatedImageView(QWidget *parent)
    : ImageView(parent)
{
}

AnimatedImageView::AnimatedImageView(const QString &imageName, QWidget *parent)
    : ImageView(imageName, parent)
{
}
