#pragma once

// What the gift-window benchmarks share: the offscreen application with a landscape screen,
// a props service on 127.0.0.1 answering menus from bytes, the gift window opened through
// the windows link and waited for until its pane is bound, closing it, and the process's
// CPU time and resident memory.
#include "Cover.h"
#include "FakeService.h"
#include "Label.h"
#include "NVJHCountdown.h"
#include "NVJHMenuItem.h"
#include "NVJSuperRoleModel.h"
#include "NVPropsContentController.h"
#include "NVPropsGiftWindow.h"
#include "NVPropsPaneCell.h"
#include "NVPropsPanes.h"
#include "NVPropsWindows.h"
#include "NVRightViewCell.h"
#include "SandboxData.h"
#include "Settings.h"
#include "TestSupport.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMap>
#include <QPointer>
#include <algorithm>
#include <ctime>
#include <functional>
#include <unistd.h>

namespace PropsBench {

// Before the QApplication is made.
inline void offscreen()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// After it: a throw-away home, the windows' and services' log lines off (they would weigh on
// every figure), a landscape screen with a root view for the windows.
inline void prepare()
{
    TestSupport::prepareProcess();
    QLoggingCategory::setFilterRules(QStringLiteral("h5host.*=false"));
    TestSupport::showRootView(QSize(1334, 750));
}

inline void waitOrDie(const std::function<bool()> &done, const char *what, int timeoutMs = 10000)
{
    if (!TestSupport::waitFor(done, timeoutMs))
        qFatal("%s did not happen", what);
}

// Runs what is queued on the main queue now (replies already in, repaints) without waiting.
inline void settle()
{
    TestSupport::drainEvents();
    QCoreApplication::sendPostedEvents();
}

// The gift group's menu ids as the sandbox lists them, and their entries.
inline QStringList giftMenuIds()
{
    return {"2", "3", "4", "5", "6", "7", "8", "9", "10"};
}

inline QList<NVJHMenuItem> entries(const QStringList &ids)
{
    QList<NVJHMenuItem> items;
    for (const QString &id : ids)
        items.append({id, id + QStringLiteral("号菜单")});
    return items;
}

// The sandbox's seed data: its menu records are what a props service sends.
inline SandboxData seedData()
{
    QString error;
    auto data = SandboxData::load(SandboxData::defaultFolder(), &error);
    if (!data)
        qFatal("sandbox data: %s", qPrintable(error));
    return std::move(*data);
}

inline QByteArray menuReply(const QJsonObject &data)
{
    return QJsonDocument(QJsonObject{{"code", "200"}, {"msg", "ok"}, {"data", data}}).toJson(QJsonDocument::Compact);
}

// A props service on 127.0.0.1 answering "/newmenu/index" with the bytes of the asked menu
// (the sandbox's record of it until replaced) and an empty red list.
class FakeProps
{
public:
    FakeProps()
    {
        const SandboxData seed = seedData();
        for (auto it = seed.props.menus.constBegin(); it != seed.props.menus.constEnd(); ++it)
            menus.insert(it.key(), menuReply(it.value()));
        Settings::setOverride("services", "props_base", service.baseUrl());
        service.route("/newmenu/index", [this](const FakeRequest &request) {
            return FakeReply::text(menus.value(request.queryValue("menu_id")), 200, "application/json");
        });
        service.route("/boot/redlist", FakeReply::text(R"({"code":"200","msg":"ok","data":{"list":[]}})", 200,
                                                       "application/json"));
    }

    FakeService service;
    QMap<QString, QByteArray> menus; // menu id -> the whole reply
};

// A role as far as the menu requests go; the fake service takes any.
inline NVJSuperRoleModel role()
{
    NVJSuperRoleModel r;
    r.game_id = "1001";
    r.service_id = "S1";
    r.superrole_id = "1";
    return r;
}

// A time-limited gifts pane (menu 2, landscape) as far as its countdowns go: one label per
// offer, set from its countdown at every tick, keyed by menu as the panes key theirs and
// owned by the pane.
class CountdownPane : public NVRightViewCell
{
public:
    static constexpr int Countdowns = 50;
    inline static qint64 ticks = 0;

    // Made by the gift window's content table for menu 2 from now on.
    static void install()
    {
        NVPropsPanes::registerPane(QStringLiteral("NVLimiltTimeGiftCell"), [] { return new CountdownPane; });
    }

    CountdownPane()
        : NVRightViewCell(QStringLiteral("NVLimiltTimeGiftCell"))
    {
        for (int n = 0; n < Countdowns; ++n) {
            auto *label = new Label(this);
            label->setGeometry(frame(40 + 100 * (n % 5), 60 + 28 * (n / 5), 90, 24));
            label->setTextColor(Qt::white);
            m_labels << label;
        }
    }

    void binDataWithEvent(const QString &menuId, const NVMenuTable &data, qint64 subViewIndex) override
    {
        NVRightViewCell::binDataWithEvent(menuId, data, subViewIndex);
        for (int n = 0; n < Countdowns; ++n) {
            Label *label = m_labels.at(n);
            NVJHCountdown::shareInstance()->time(
                3600 + n,
                [label](double remaining) {
                    label->setText(NVJHCountdown::createTimeStingWithTime(remaining));
                    ++ticks;
                },
                {}, QStringLiteral("%1-%2timeLimit").arg(menuId).arg(n), this);
        }
    }

private:
    QList<Label *> m_labels;
};

// The gift window as the facade opens it, without a close block.
inline QPointer<NVPropsGiftWindow> open(const NVJSuperRoleModel &role, const QStringList &ids)
{
    NVPropsWindows::shared().showWindow("1", role, entries(ids), 0, {});
    const QList<NVPropsGiftWindow *> open = NVPropsGiftWindow::openWindows();
    if (open.isEmpty())
        qFatal("the gift window did not open");
    return open.last();
}

// The pane shows the record of menuId.
inline bool paneBound(NVPropsGiftWindow *window, const QString &menuId)
{
    if (!window || window->lastMenu().menu_id != menuId)
        return false;
    NVPropsPaneCell *pane = window->content()->currentCell();
    return pane && pane->record() && pane->record()->menu_id == menuId;
}

// Closes the window as its close button does and waits until it and its cover are gone and
// the screen is painted without them, so nothing of this window is left for the next.
inline void close(QPointer<NVPropsGiftWindow> window)
{
    QPointer<Cover> cover = window->coverView();
    window->closeClick();
    waitOrDie([&] { return !window && !cover; }, "closing the gift window");
    settle();
}

// CPU time of every thread of the process, in seconds.
inline double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

inline double wallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Resident memory from /proc/self/statm, in bytes.
inline qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

inline double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace PropsBench
