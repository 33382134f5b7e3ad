// Renders every screen of the application in landscape and portrait into PNG files with an
// index page, for review by eye.
//   h5host-gallery [--out DIR] [--size WIDTHxHEIGHT] [--check] [FILTER...]
// FILTERs keep the scenes whose "group/name" contains one of them; --size sets the landscape window
// (1334x750 unless given; portrait turns it on its side). Every screen's layout findings, and
// those of the props windows' tabs, go to layout.txt; with --check a finding that neither list of LayoutFindings holds fails the run.
#include "Describe.h"
#include "Gallery.h"
#include "Keychain.h"
#include "LayoutCheck.h"
#include "LayoutFindings.h"

#include "NVGiftPanes.h"
#include "NVMallPanes.h"
#include "NVWelfarePanes.h"
#include "Screen.h"
#include "StatusToastView.h"
#include "TabCheck.h"
#include "TestHooks.h"
#include "ViewController.h"
#include "Window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>
#include <algorithm>
#include <cstdio>

std::vector<GalleryScene> &Gallery::scenes()
{
    static std::vector<GalleryScene> list;
    return list;
}

bool GalleryStage::waitFor(const std::function<bool()> &ready, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

void GalleryStage::settle(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

namespace {

// Stands in for the game page under the SDK's windows: a dark field with a grid, so
// overlays and covers read as they would over a game.
class GameBackdrop : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, QColor(34, 52, 78));
        fill.setColorAt(1, QColor(70, 38, 60));
        painter.fillRect(rect(), fill);
        painter.setPen(QColor(255, 255, 255, 28));
        for (int x = 0; x < width(); x += 48)
            painter.drawLine(x, 0, x, height());
        for (int y = 0; y < height(); y += 48)
            painter.drawLine(0, y, width(), y);
    }
};

class GameController : public ViewController
{
protected:
    QWidget *loadView() override { return new GameBackdrop; }
};

QString fileName(const GalleryScene &scene, bool landscape)
{
    return QStringLiteral("%1-%2-%3").arg(scene.group, scene.name, landscape ? QStringLiteral("landscape")
                                                                             : QStringLiteral("portrait"));
}

// The landscape window; portrait scenes turn it on its side.
QSize windowSize(1334, 750);

// Whether a list entry holds at the window size of this run.
bool atThisSize(const LayoutCheck::Entry &entry)
{
    const QString size = QStringLiteral("%1x%2").arg(windowSize.width()).arg(windowSize.height());
    return !entry.sizes || QString::fromLatin1(entry.sizes).split(QLatin1Char(' ')).contains(size);
}

// The layout findings of the screens shown, and the list entries that held for one.
class LayoutReport
{
public:
    explicit LayoutReport(const QDir &out) : m_file(out.filePath(QStringLiteral("layout.txt")))
    {
        if (m_file.open(QIODevice::WriteOnly))
            m_text.setDevice(&m_file);
    }

    // Notes the screen's findings; answers how many no list holds.
    int add(const QString &screen, const QList<LayoutCheck::Finding> &findings)
    {
        int unheld = 0;
        for (const LayoutCheck::Finding &finding : findings) {
            QString status = QStringLiteral("FAULT");
            if (const LayoutCheck::Entry *entry = held(LayoutFindings::allowed(), screen, finding))
                status = QStringLiteral("allowed (%1)").arg(QString::fromUtf8(entry->reason));
            else if (const LayoutCheck::Entry *entry = held(LayoutFindings::known(), screen, finding))
                status = QStringLiteral("known (%1)").arg(QString::fromUtf8(entry->reason));
            else
                ++unheld;
            const QString line = QStringLiteral("%1: %2 %3 -- %4").arg(screen, finding.text(), finding.where, status);
            if (m_text.device())
                m_text << line << '\n';
            if (status == QLatin1String("FAULT"))
                std::fprintf(stderr, "gallery: layout: %s\n", qPrintable(line));
        }
        return unheld;
    }

    // How many findings each entry held at this size, at the foot of layout.txt and on the
    // output; with whole set (a run of every scene), the entries that held none: their fault is
    // mended or their screen gone.
    void reportHeld(bool whole)
    {
        const auto lists = {std::pair{"allowed", &LayoutFindings::allowed()}, std::pair{"known", &LayoutFindings::known()}};
        if (m_text.device())
            m_text << "\nfindings each entry holds at " << windowSize.width() << 'x' << windowSize.height() << ":\n";
        for (const auto &[name, list] : lists) {
            for (const LayoutCheck::Entry &entry : *list) {
                if (!atThisSize(entry))
                    continue;
                const int count = m_held.value(&entry);
                const QString line = QStringLiteral("%1 %2 on %3: \"%4\"")
                                         .arg(QString::number(count).rightJustified(4), QLatin1String(name),
                                              QString::fromUtf8(entry.scene), QString::fromUtf8(entry.finding));
                if (m_text.device())
                    m_text << line << '\n';
                std::printf("gallery: layout: held %s\n", qPrintable(line));
                if (whole && count == 0)
                    std::fprintf(stderr, "gallery: layout: no screen has \"%s\" on %s any more (%s)\n",
                                 entry.finding, entry.scene, entry.reason);
            }
        }
    }

private:
    const LayoutCheck::Entry *held(const QList<LayoutCheck::Entry> &list, const QString &screen,
                                   const LayoutCheck::Finding &finding)
    {
        for (const LayoutCheck::Entry &entry : list) {
            if (atThisSize(entry) && LayoutCheck::matches(entry, screen, finding)) {
                ++m_held[&entry];
                return &entry;
            }
        }
        return nullptr;
    }

    QFile m_file;
    QTextStream m_text;
    QHash<const LayoutCheck::Entry *, int> m_held;
};

bool render(const GalleryScene &scene, bool landscape, const QDir &out, LayoutReport &layout, int &faults)
{
    TestHooks::resetAll();
    const QSize size = landscape ? windowSize : windowSize.transposed();
    Screen::main().setSize(size);
    QWidget *screen = Screen::main().widget();
    StatusToastView::install();
    screen->show();
    Window *window = Window::applicationWindow();
    window->setRootViewController(new GameController);
    window->makeKeyAndVisible();

    GalleryStage stage(landscape, size);
    stage.settle(50);
    scene.show(stage);
    stage.settle();

    const QString base = fileName(scene, landscape);
    faults += layout.add(base, LayoutCheck::check(screen) + TabCheck::check(screen));
    const bool saved = screen->grab().save(out.filePath(base + QStringLiteral(".png")));
    QFile text(out.filePath(base + QStringLiteral(".txt")));
    if (text.open(QIODevice::WriteOnly))
        text.write(Describe::tree(screen).toUtf8());
    return saved;
}

void writeIndex(const std::vector<const GalleryScene *> &shown, const QDir &out)
{
    QFile file(out.filePath(QStringLiteral("index.html")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    QTextStream html(&file);
    html << "<!doctype html><meta charset=\"utf-8\"><title>h5host gallery</title>\n"
            "<style>body{font-family:sans-serif;background:#222;color:#eee}img{border:1px solid #555;"
            "max-height:420px;margin:4px}h2{font-size:16px;margin:24px 0 4px}a{color:#8cf}</style>\n"
            "<h1>h5host gallery</h1>\n";
    QString group;
    for (const GalleryScene *scene : shown) {
        if (scene->group != group) {
            group = scene->group;
            html << "<h1>" << group.toHtmlEscaped() << "</h1>\n";
        }
        const QString l = fileName(*scene, true), p = fileName(*scene, false);
        html << "<h2>" << scene->title.toHtmlEscaped() << " <small>(" << scene->name << ")</small></h2>\n"
             << "<a href=\"" << l << ".png\"><img src=\"" << l << ".png\"></a>"
             << "<a href=\"" << p << ".png\"><img src=\"" << p << ".png\"></a><br>"
             << "<a href=\"" << l << ".txt\">views (landscape)</a> · <a href=\"" << p << ".txt\">views (portrait)</a>\n";
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Line by line, so a run that dies shows the scene it died in.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Every scene starts from a clean state, which clears the user defaults and the channel's
    // keychain items: those of a throw-away home and scope, never the user's own (a player
    // signed in to h5host beside a gallery run would lose the account's name).
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/h5host-gallery-XXXXXX"));
    for (const char *folder : {"config", "cache", "data"}) {
        const QString path = home.path() + QLatin1Char('/') + QLatin1String(folder);
        QDir().mkpath(path);
        qputenv(QByteArray("XDG_") + QByteArray(folder).toUpper() + "_HOME", path.toUtf8());
    }
    Keychain::setScopeForTesting(QStringLiteral("gallery-%1").arg(QCoreApplication::applicationPid()));
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // As at launch: every window shows the mall panes, whichever scene runs first.
    NVMallPanes::registerPanes();
    NVGiftPanes::registerPanes();
    NVWelfarePanes::registerPanes();

    QString outPath = QStringLiteral("gallery");
    QStringList filters;
    bool check = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--out") && i + 1 < args.size()) {
            outPath = args.at(++i);
        } else if (args.at(i) == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList sides = args.at(++i).split(QLatin1Char('x'));
            const int w = sides.value(0).toInt(), h = sides.value(1).toInt();
            if (sides.size() != 2 || w <= 0 || h <= 0 || w < h) {
                std::fprintf(stderr, "gallery: --size takes the landscape window as WIDTHxHEIGHT, e.g. 1334x750\n");
                return 2;
            }
            windowSize = QSize(w, h);
        } else if (args.at(i) == QLatin1String("--check")) {
            check = true;
        } else {
            filters << args.at(i);
        }
    }
    QDir out(outPath);
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "gallery: cannot make %s\n", qPrintable(outPath));
        return 1;
    }

    std::vector<const GalleryScene *> shown;
    int failures = 0;
    int layoutFaults = 0;
    LayoutReport layout(out);
    for (const GalleryScene &scene : Gallery::scenes()) {
        const QString path = scene.group + QLatin1Char('/') + scene.name;
        if (!filters.isEmpty() && std::none_of(filters.begin(), filters.end(), [&path](const QString &filter) {
                return path.contains(filter);
            }))
            continue;
        for (const bool landscape : {true, false}) {
            if (!render(scene, landscape, out, layout, layoutFaults)) {
                std::fprintf(stderr, "gallery: %s/%s could not be saved\n", qPrintable(scene.group), qPrintable(scene.name));
                ++failures;
            }
        }
        shown.push_back(&scene);
        std::printf("gallery: %s/%s\n", qPrintable(scene.group), qPrintable(scene.name));
    }
    writeIndex(shown, out);
    layout.reportHeld(filters.isEmpty());
    if (layoutFaults > 0) {
        std::printf("gallery: %d layout findings that no list holds, in %s\n", layoutFaults,
                    qPrintable(out.filePath(QStringLiteral("layout.txt"))));
        if (check)
            ++failures;
    }
    std::printf("gallery: %zu screens in %s\n", shown.size(), qPrintable(QDir(outPath).absoluteFilePath(QStringLiteral("index.html"))));
    TestHooks::resetAll();
    return failures == 0 ? 0 : 1;
}
