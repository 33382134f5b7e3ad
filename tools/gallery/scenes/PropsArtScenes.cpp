// The props bundle's art laid out as contact sheets: every image fitted into a cell of a
// grid over a dark, chequered ground (so transparent edges show), its name and design size
// under it. One sheet with the whole set, then one a folder at a larger size.
#include "Gallery.h"

#include "Image.h"
#include "Resources.h"
#include "Screen.h"

#include <QDirIterator>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace {

// Returns paths relative to the bundle without their extension. An empty folder list selects
// everything, while an empty string inside the list selects the images lying directly in the
// bundle.
QStringList bundleImages(const QStringList &folders)
{
    const QString bundle = Resources::bundlePath(QStringLiteral("NVFUNSDK.bundle"));
    QStringList names;
    QDirIterator it(bundle, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Drops the four characters of ".svg", so "gifts/main_close.svg" becomes
        // "gifts/main_close", the form that the painting code prefixes with the bundle's name.
        const QString relative = QDir(bundle).relativeFilePath(it.next()).chopped(4);
        // Only the first path component counts, so images in nested folders belong to their top
        // one.
        const QString folder = relative.contains(QLatin1Char('/')) ? relative.section(QLatin1Char('/'), 0, 0) : QString();
        if (folders.isEmpty() || folders.contains(folder))
            names << relative;
    }
    // QDirIterator promises no order; sorting keeps the sheet the same from run to run and each
    // folder's images together.
    names.sort();
    return names;
}

// Layout is worked out afresh from the widget's size at each paint, so no cell positions are
// stored that a resize could make stale.
class ContactSheet : public QWidget
{
public:
    ContactSheet(const QStringList &names, QWidget *parent) : QWidget(parent), m_names(names) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), QColor(38, 34, 44));
        // With no names there would be zero rows to divide the height by; the plain ground is
        // already painted.
        if (m_names.isEmpty())
            return;

        // As many columns as keep the cells close to the screen's own shape.
        const int n = m_names.size();
        const double aspect = double(width()) / height();
        // Fifty images on a 1000 by 500 sheet give sqrt(50 * 2) = 10 columns and 5 rows, hence
        // cells of 100 by 100. The row count rounds up, so a partly filled last row still gets its
        // space.
        const int columns = std::max(1, int(std::ceil(std::sqrt(n * aspect))));
        const int rows = (n + columns - 1) / columns;
        const double cellW = double(width()) / columns, cellH = double(height()) / rows;
        const int labelH = 26;

        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        for (int i = 0; i < n; ++i) {
            const QRectF cell(cellW * (i % columns), cellH * (i / columns), cellW, cellH);
            // Leaves 4 pixels around the picture area and 26 below it for the caption: a 100 by
            // 100 cell keeps 92 by 66.
            const QRectF stage = cell.adjusted(4, 4, -4, -4 - labelH);
            paintChequer(painter, stage);

            const QString name = QStringLiteral("NVFUNSDK.bundle/") + m_names.at(i);
            const Image image = Image::named(name);
            const QSizeF size = image.size();
            if (!size.isEmpty()) {
                // Small images are enlarged as well as large ones reduced. In a 92 by 66 area the
                // box is 84 by 58, so a 20 by 10 image is drawn at 84 by 42. An image with an
                // empty size leaves its chequer bare but keeps its caption.
                const QSizeF fitted = size.scaled(stage.size() - QSizeF(8, 8), Qt::KeepAspectRatio);
                const QRectF target(stage.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
                image.paint(painter, target);
            }

            painter.setPen(QColor(236, 228, 214));
            const QRectF label(cell.left() + 2, stage.bottom() + 1, cell.width() - 4, labelH);
            // Long names get a smaller font, and at the smallest lose their folder first.
            QFont nameFont = font;
            // Works on a copy of the font, so one long name does not shrink the others. Sizes go
            // from 10 down to 7, where the loop stops whether or not the name fits.
            while (nameFont.pixelSize() > 7 && QFontMetrics(nameFont).horizontalAdvance(m_names.at(i)) > label.width())
                nameFont.setPixelSize(nameFont.pixelSize() - 1);
            painter.setFont(nameFont);
            painter.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
                             QFontMetrics(nameFont).elidedText(m_names.at(i), Qt::ElideLeft, int(label.width())));
            painter.setFont(font);
            // Shows the image's own size, not the fitted one, in the base font restored above.
            painter.drawText(label, Qt::AlignHCenter | Qt::AlignBottom,
                             QStringLiteral("%1×%2").arg(size.width()).arg(size.height()));
        }
    }

private:
    static void paintChequer(QPainter &painter, const QRectF &area)
    {
        painter.save();
        // Squares may overhang the right and bottom edges: in an area 92 wide the last one spans
        // 88 to 96 and is cut at 92. The save and restore keep this clip from affecting the
        // captions.
        painter.setClipRect(area);
        painter.fillRect(area, QColor(58, 54, 66));
        const int step = 8;
        for (int y = 0; y * step < area.height(); ++y)
            for (int x = (y % 2); x * step < area.width(); x += 2)
                painter.fillRect(QRectF(area.left() + x * step, area.top() + y * step, step, step), QColor(70, 66, 78));
        painter.restore();
    }

    QStringList m_names;
};

void showSheet(const QStringList &folders)
{
    QWidget *screen = Screen::main().widget();
    auto *sheet = new ContactSheet(bundleImages(folders), screen);
    sheet->setGeometry(screen->rect());
    sheet->show();
    // Brings the sheet above anything else already on the screen widget, which owns it as its
    // parent.
    sheet->raise();
}

} // namespace

GALLERY_SCENE(PropsArt, all, "Props art: every image of the bundle")
{
    showSheet({});
}

GALLERY_SCENE(PropsArt, gifts, "Props art: gifts (landscape windows, tabs, pop-ups)")
{
    showSheet({QStringLiteral("gifts")});
}

GALLERY_SCENE(PropsArt, portrait, "Props art: portrait")
{
    showSheet({QStringLiteral("portrait")});
}

GALLERY_SCENE(PropsArt, mall_luck_badges, "Props art: mall, lucky gift and age badges")
{
    // The empty string adds the images that lie directly in the bundle, outside any folder.
    showSheet({QStringLiteral("mall"), QStringLiteral("luck"), QString()});
}
