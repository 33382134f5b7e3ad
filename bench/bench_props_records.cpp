// Mapping a large menu reply into records, next to parsing the same bytes alone.
#include "NVTimeLimitGiftModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// The fields vary with i: item 57 has amount 57 % 50 + 1 = 8, mid "10057" and bind 1.
QJsonObject item(int i)
{
    return QJsonObject{{"amount", i % 50 + 1}, {"desc", QStringLiteral("可用于强化装备的稀有材料 %1").arg(i)},
                       {"mid", QString::number(10000 + i)}, {"bind", i % 2}, {"type", "3"},
                       {"name", QStringLiteral("道具%1").arg(i)},
                       {"icon", QStringLiteral("https://cdn.example/props/%1.png").arg(i)}};
}

// A menu 2 reply of about 1 MB: packs with fixed and optional props, numbers and texts
// mixed where the records expect the other kind.
const QByteArray &menuReply()
{
    // Built once, on the first call, and shared by the three benchmarks. Each calls this before
    // its timed loop, so the building is never measured.
    static const QByteArray bytes = [] {
        QJsonArray packs;
        int n = 0;
        QByteArray json;
        // The size is only known after a serialization, which happens at every 50th pack, because
        // doing it for each pack would write the growing array out again and again. The loop stops
        // straight after the one that reaches 1 MB, so the bytes hold every pack appended, and the
        // count is one more than a multiple of 50.
        for (int p = 0; json.size() < 1024 * 1024; ++p) {
            QJsonArray fixed, optional;
            // n runs on across packs, so no two items share a mid: pack 0 takes items 0 to 6, pack
            // 1 takes 7 to 13.
            for (int k = 0; k < 3; ++k)
                fixed.append(item(n++));
            for (int k = 0; k < 4; ++k)
                optional.append(item(n++));
            packs.append(QJsonObject{{"good_id", 5000 + p}, {"gift_name", QStringLiteral("超值礼包%1").arg(p)},
                                     {"is_buy", QString::number(p % 2)}, {"gift_money", "68"},
                                     {"optional_num", 2}, {"is_all_fixed", "1"}, {"fixed_gift", fixed},
                                     {"optional_gift", optional}});
            if (p % 50 == 0) {
                const QJsonObject reply{{"code", 200}, {"msg", "ok"},
                                        {"data", QJsonObject{{"id", 17}, {"menu_id", "2"}, {"title", "限时礼包"},
                                                             {"day_gift_get", 0},
                                                             {"menu_info", QJsonObject{{"refresh_time", 3600},
                                                                                       {"list", packs}}}}}};
                json = QJsonDocument(reply).toJson(QJsonDocument::Compact);
            }
        }
        return json;
    }();
    return bytes;
}

void parseOnly(benchmark::State &state)
{
    const QByteArray &bytes = menuReply();
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(bytes);
        // Keeps the compiler from dropping a parse whose result nobody reads.
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
}

void parseAndMap(benchmark::State &state)
{
    const QByteArray &bytes = menuReply();
    qsizetype packs = 0;
    // The parsed reply and the record both die inside the loop, so freeing them is part of the
    // time.
    for (auto _ : state) {
        const QJsonObject reply = QJsonDocument::fromJson(bytes).object();
        const auto record = NVMenuReplyModel::recordForMenu(QStringLiteral("2"), reply.value("data").toObject());
        // The cast is unchecked and relies on menu "2" giving this type; another menu id needs
        // another cast.
        packs = std::static_pointer_cast<NVTimeLimitGiftModel>(record)->menu_info.list.size();
        benchmark::DoNotOptimize(record);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * bytes.size());
    state.counters["packs"] = double(packs);
    // Each pack carries 3 fixed and 4 optional items.
    state.counters["items"] = double(packs * 7);
    state.counters["bytes"] = double(bytes.size());
}

// The mapping step alone, from the parsed reply.
void mapOnly(benchmark::State &state)
{
    // Parsed once outside the loop, so each iteration maps the same unchanged object.
    const QJsonObject data = QJsonDocument::fromJson(menuReply()).object().value("data").toObject();
    for (auto _ : state) {
        const auto record = NVMenuReplyModel::recordForMenu(QStringLiteral("2"), data);
        benchmark::DoNotOptimize(record);
    }
    // Counted in reply bytes although none are parsed here, so the throughput compares directly
    // with the other two.
    state.SetBytesProcessed(qint64(state.iterations()) * menuReply().size());
}

} // namespace

BENCHMARK(parseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(mapOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(parseAndMap)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
