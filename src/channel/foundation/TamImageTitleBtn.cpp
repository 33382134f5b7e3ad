#include "TamImageTitleBtn.h"

#include <QFontMetricsF>

namespace {
constexpr double Spacing = 5;
}

TamImageTitleBtn::TamImageTitleBtn(QWidget *parent)
    : Button(parent)
{
}

void TamImageTitleBtn::awakeFromNib()
{
    const QSizeF image = imageRect().size();
    const QString title = currentTitle();
    const QFontMetricsF metrics(font());
    const QSizeF text = title.isEmpty() ? QSizeF() : QSizeF(metrics.horizontalAdvance(title), metrics.height());
    setTitleEdgeInsets({0, -image.width(), -Spacing - image.height(), 0});
    setImageEdgeInsets({-Spacing - text.height(), 0, 0, -text.width()});
}
