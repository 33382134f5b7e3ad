// Opening the gift window (the windows link's showWindow to the first menu's pane bound)
// against a props service on 127.0.0.1 whose first menu answers about 1 MB (the sandbox's
// time-limited gift record with its packs repeated), next to parsing that reply and mapping
// it into the menu record as the window's request does, in turns in one run.
// The window's own work is the open less the reply's time on the way: from the service
// taking the request to the network layer holding the whole reply. The fake service answers
// on this thread too, so that time is the loopback's and the fake's, not the window's.
// Goal: the window's own work at most twice the parse-and-map.
// Run: build/bench/bench_giftwindow_open [opens]
#include "PropsBench.h"

#include "Json.h"
#include "KroSafe.h"
#include "NVTimeLimitGiftModel.h"

#include "UrlSession.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <cstdio>

namespace {

constexpr double Goal = 2.0;
const QString First = QStringLiteral("2");

// The sandbox's menu 2 record with its packs repeated, each a good of its own, until the
// reply reaches 1 MB.
QByteArray paddedMenu(const QJsonObject &record)
{
    const QJsonArray seedPacks = record.value("menu_info").toObject().value("list").toArray();
    if (seedPacks.isEmpty())
        qFatal("the sandbox's menu 2 has no packs");
    QJsonObject data = record;
    QJsonObject info = data.value("menu_info").toObject();
    QJsonArray packs;
    const auto grow = [&](int count) {
        for (int n = int(packs.size()); n < count; ++n) {
            QJsonObject pack = seedPacks.at(n % seedPacks.size()).toObject();
            pack.insert("good_id", QString::number(5000 + n));
            pack.insert("gift_name", QStringLiteral("超值礼包%1").arg(n));
            packs.append(pack);
        }
        info.insert("list", packs);
        data.insert("menu_info", info);
        return PropsBench::menuReply(data);
    };
    // Sized from a sample, then topped up.
    const int sample = 100;
    const qsizetype perPack = grow(sample).size() / sample;
    QByteArray reply = grow(int(1024 * 1024 / perPack));
    while (reply.size() < 1024 * 1024)
        reply = grow(int(packs.size()) + 10);
    return reply;
}

class Stage
{
public:
    Stage()
    {
        const QJsonObject record = QJsonDocument::fromJson(service.menus.value(First)).object().value("data").toObject();
        service.menus.insert(First, paddedMenu(record));
        // The window loads its first menu twice: directly and through the menu's selection on
        // the next turn. The second reply waits until the first is bound, so it does not
        // fall into the timed part; it is let go once the pane is bound.
        service.service.route("/newmenu/index", [this](const FakeRequest &request) {
            FakeReply reply = FakeReply::text(service.menus.value(request.queryValue("menu_id")), 200, "application/json");
            return m_answered++ == 0 ? reply : FakeReply::held(reply);
        });
        QObject::connect(&service.service, &FakeService::requestReceived, [this](const FakeRequest &request) {
            if (request.path == QLatin1String("/newmenu/index") && m_asked < 0)
                m_asked = m_timer.nsecsElapsed();
        });
        QObject::connect(&UrlSession::shared().network(), &QNetworkAccessManager::finished, [this](QNetworkReply *reply) {
            if (reply->url().path() == QLatin1String("/newmenu/index") && m_received < 0)
                m_received = m_timer.nsecsElapsed();
        });
    }

    struct Open {
        double total = 0;   // showWindow to the pane bound
        double transit = 0; // the first menu reply on its way
        double own() const { return total - transit; }
    };

    QByteArray reply() const { return service.menus.value(First); }

    // showWindow to the first menu's pane bound; then, untimed, the menu's own load of the same
    // entry is let finish and the window closed.
    Open open()
    {
        m_answered = 0;
        m_asked = m_received = -1;
        m_timer.start();
        QPointer<NVPropsGiftWindow> window = PropsBench::open(PropsBench::role(), PropsBench::giftMenuIds());
        PropsBench::waitOrDie([&] { return PropsBench::paneBound(window, First); }, "binding the first menu");
        const Open times{m_timer.nsecsElapsed() / 1e6, (m_received - m_asked) / 1e6};
        if (m_asked < 0 || m_received < m_asked)
            qFatal("the first menu reply was not seen on its way");
        const auto first = window->content()->currentCell()->record();
        PropsBench::waitOrDie([&] { return service.service.heldCount() == 1; }, "the menu's own load");
        service.service.releaseHeld();
        PropsBench::waitOrDie([&] { return window->content()->currentCell()->record() != first; },
                              "binding the menu's own load");
        PropsBench::close(window);
        return times;
    }

    // What the window's request does with the reply: the request layer's parse, then the view
    // model's mapping of its data into the record of the menu; the parsed reply goes with it,
    // the record stays.
    double parseAndMap()
    {
        const QByteArray bytes = reply();
        std::shared_ptr<NVMenuReplyModel> record;
        QElapsedTimer timer;
        timer.start();
        {
            const auto parsed = Json::parse(bytes);
            record = NVMenuReplyModel::recordForMenu(
                First, KroSafe::kro_safeDictionaryForKeyPath(parsed.value_or(QJsonValue()), QStringLiteral("data")));
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        const auto menu = std::static_pointer_cast<NVTimeLimitGiftModel>(record);
        if (!menu || menu->menu_info.list.isEmpty())
            qFatal("the padded reply did not map");
        m_packs = menu->menu_info.list.size();
        return ms;
    }

    qsizetype packs() const { return m_packs; }

private:
    PropsBench::FakeProps service;
    qsizetype m_packs = 0;
    int m_answered = 0;
    QElapsedTimer m_timer;
    qint64 m_asked = -1;
    qint64 m_received = -1;
};

} // namespace

int main(int argc, char **argv)
{
    PropsBench::offscreen();
    QApplication app(argc, argv);
    PropsBench::prepare();
    const int opens = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    Stage stage;
    for (int i = 0; i < 3; ++i) {
        stage.open();
        stage.parseAndMap();
    }
    // In turns, so that a change in the machine's load falls on both sides alike.
    QList<double> total, transit, own, parse;
    for (int i = 0; i < opens; ++i) {
        const Stage::Open times = stage.open();
        total << times.total;
        transit << times.transit;
        own << times.own();
        parse << stage.parseAndMap();
    }
    const double o = PropsBench::median(own), p = PropsBench::median(parse);
    const double ratio = p > 0 ? o / p : 0;
    std::printf("gift window open (first menu %.2f MB, %lld packs), medians over %d opens: showWindow to pane bound "
                "%.2f ms, of which the reply on its way %.2f ms, the window's own work %.2f ms; parse and map of the "
                "same reply %.2f ms; ratio %.2f (goal <= %.1f)\n",
                stage.reply().size() / 1048576.0, (long long)stage.packs(), opens, PropsBench::median(total),
                PropsBench::median(transit), o, p, ratio, Goal);
    return ratio <= Goal ? 0 : 1;
}
