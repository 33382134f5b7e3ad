// The channel body codec (JSON, Base64, scrambling, gzip) next to zlib alone compressing and
// decompressing the same scrambled text, the codec's own work without zlib, and the lookup of
// the key alphabet setting that each direction makes.
#include "DecodeGzipBase64.h"
#include "Json.h"
#include "tamDWEGzipUtillity.h"

#include <QJsonDocument>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// A request body of about size bytes of JSON, shaped like the channel's (short keys, text values).
QVariantMap body(qsizetype size)
{
    QVariantMap parameters;
    int i = 0;
    while (QJsonDocument(QJsonObject::fromVariantMap(parameters)).toJson(QJsonDocument::Compact).size() < size) {
        parameters.insert(QStringLiteral("k%1").arg(i),
                          i % 3 ? QStringLiteral("value-%1-player01").arg(i) : QStringLiteral("第%1区 勇者").arg(i));
        ++i;
    }
    return parameters;
}

void codecEncodeDecode(benchmark::State &state)
{
    const QVariantMap parameters = body(state.range(0));
    for (auto _ : state) {
        const auto encoded = DecodeGzipBase64::codingJSON(parameters);
        const auto decoded = DecodeGzipBase64::decodingJSON(*encoded);
        benchmark::DoNotOptimize(decoded);
    }
}

void zlibAloneOnTheScrambledText(benchmark::State &state)
{
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(body(state.range(0)))).toJson(QJsonDocument::Compact);
    const QByteArray text = DecodeGzipBase64::scrambledText(json, DecodeGzipBase64::keyAlphabet());
    for (auto _ : state) {
        const auto compressed = tamDWEGzipUtillity::gzipData(text);
        const auto restored = tamDWEGzipUtillity::uncompressZippedData(*compressed);
        benchmark::DoNotOptimize(restored);
    }
    state.counters["scrambled_bytes"] = double(text.size());
}

// JSON writing and reading, Base64 and scrambling both ways.
void codecOwnWork(benchmark::State &state)
{
    const QVariantMap parameters = body(state.range(0));
    const QString alphabet = DecodeGzipBase64::keyAlphabet();
    for (auto _ : state) {
        const QByteArray json = QJsonDocument(*DecodeGzipBase64::jsonObject(parameters)).toJson(QJsonDocument::Compact);
        const QByteArray text = DecodeGzipBase64::scrambledText(json, alphabet);
        const auto back = DecodeGzipBase64::unscrambledJSON(text, alphabet);
        benchmark::DoNotOptimize(Json::parse(*back));
    }
}

// One lookup of the key alphabet setting; a round trip makes two.
void keyAlphabetSetting(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeGzipBase64::keyAlphabet());
}

} // namespace

BENCHMARK(codecEncodeDecode)->Arg(1024)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(zlibAloneOnTheScrambledText)->Arg(1024)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(codecOwnWork)->Arg(1024)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(keyAlphabetSetting)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // zlib's 256 KiB deflate state would otherwise be returned to the system and faulted back
    // in on every call, whichever benchmark runs; keep the heap so the figures compare work.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
