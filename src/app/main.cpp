#include "Settings.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    Settings::applyCommandLine(app.arguments());

    QWidget window;
    window.setWindowTitle(QStringLiteral("h5host"));
    window.resize(667, 375);
    window.show();
    return app.exec();
}
