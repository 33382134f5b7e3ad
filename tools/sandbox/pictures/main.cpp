// Makes the sandbox's PNG pictures from its SVG art at build time: a server's pictures are
// raster pictures only, and the art stays as SVG text in the data folder.
//     h5host-sandbox-pictures OUT DATA NAME.svg...
// writes OUT/NAME.png for each DATA/NAME.svg, drawn at three times the art's own size.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

constexpr int Scale = 3;

bool render(const QString &svg, const QString &png)
{
    QSvgRenderer art(svg);
    if (!art.isValid())
        return false;
    QImage picture(art.defaultSize() * Scale, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    art.render(&painter);
    painter.end();
    return QDir().mkpath(QFileInfo(png).absolutePath()) && picture.save(png, "PNG");
}

} // namespace

int main(int argc, char *argv[])
{
    // Text in the art needs the font database, and a build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: h5host-sandbox-pictures OUT DATA NAME.svg...\n");
        return 2;
    }
    const QDir out(args.at(0));
    const QDir data(args.at(1));
    for (const QString &name : args.mid(2)) {
        const QString png = out.filePath(name.chopped(4) + QStringLiteral(".png"));
        if (!name.endsWith(QLatin1String(".svg")) || !render(data.filePath(name), png)) {
            std::fprintf(stderr, "h5host-sandbox-pictures: cannot draw %s\n", qPrintable(name));
            return 1;
        }
    }
    return 0;
}
