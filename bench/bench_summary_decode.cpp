// Decoding a summary answer and reading it into DashboardData, beside a plain
// Boost.JSON parse and a QJsonDocument parse of the same bytes; and the same
// decode as a large answer goes while it arrives: handed over in pieces and
// parsed on a worker thread.
//
// MB/s of each are the bytes_per_second counters, measured warm: each
// benchmark runs its work once before timing, as an application that loads
// one summary after another does. Each includes releasing what it built, as
// the next load does. The side-by-side ratios are given both ways: with the
// release, and until the result is built (what a caller waits for; the
// program releases an answer later, on a worker). Peak memory: run one size
// alone in its own process, e.g.
//   bench_summary_decode --benchmark_filter='PeakMemory/40'
// peak_over_payload is the growth of the resident set during one decode and
// read, divided by the payload size, after a small answer has set up what a
// process's first decode sets up once (first_decode_set_up_MB).
#include "core/network/detail/answer_decoding.h"
#include "core/network/streaming_body_decoder.h"
#include "features/dashboard/domain/dashboard_data.h"

#include "../tests/support/summary_payload_builder.h"
#include "peak_memory.h"

#include <benchmark/benchmark.h>
#include <boost/json/parse.hpp>

#include <QByteArray>
#include <QJsonDocument>

#include <chrono>
#include <exception>
#include <future>
#include <map>
#include <string>

using namespace orvex;

namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

const detail::RawResponse &responseOf(std::size_t megabytes)
{
    static std::map<std::size_t, detail::RawResponse> cache;
    auto found = cache.find(megabytes);
    if (found == cache.end()) {
        detail::RawResponse response;
        response.status = 200;
        response.contentType = "application/json; charset=utf-8";
        response.body = QByteArray::fromStdString(test::buildSummaryPayload(megabytes * kMegabyte));
        found = cache.emplace(megabytes, std::move(response)).first;
    }
    return found->second;
}

// The answer as the service turns it into DashboardData.
DashboardData decodeAndRead(const detail::RawResponse &response)
{
    return detail::finishAndRead<DashboardData>(
        response, &DashboardData::fromJson, &DashboardData::streamPlan());
}

// The answer handed to the streaming decoder in pieces of 256 KB, as the
// client reads them, all at once; the result comes from the worker.
DashboardData decodeInPieces(const detail::RawResponse &response)
{
    constexpr qsizetype kPiece = 256 * 1024;
    std::promise<DashboardData> result;
    auto decoder = std::make_shared<detail::StreamingBodyDecoder>(
        &DashboardData::streamPlan(),
        detail::parseOptions(),
        [&result](const json::Object *object, std::exception_ptr) {
            result.set_value(object ? DashboardData::fromJson(*object) : DashboardData());
        });
    for (qsizetype at = 0; at < response.body.size(); at += kPiece)
        decoder->push(response.body.mid(at, kPiece));
    decoder->end();
    decoder.reset();
    return result.get_future().get();
}

// Times `build` and the release of what it built.
template<typename Build> void timedBuilds(benchmark::State &state, Build build)
{
    for (auto _ : state) {
        auto built = build();
        benchmark::DoNotOptimize(built);
    }
}

void BM_SummaryDecodeAndRead(benchmark::State &state)
{
    const detail::RawResponse &response = responseOf(std::size_t(state.range(0)));
    benchmark::DoNotOptimize(decodeAndRead(response));
    timedBuilds(state, [&] { return decodeAndRead(response); });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * response.body.size());
}

void BM_SummaryDecodeInPieces(benchmark::State &state)
{
    const detail::RawResponse &response = responseOf(std::size_t(state.range(0)));
    benchmark::DoNotOptimize(decodeInPieces(response));
    timedBuilds(state, [&] { return decodeInPieces(response); });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * response.body.size());
}

void BM_BoostJsonParse(benchmark::State &state)
{
    const QByteArray &body = responseOf(std::size_t(state.range(0))).body;
    const std::string_view text(body.constData(), std::size_t(body.size()));
    benchmark::DoNotOptimize(boost::json::parse(text));
    timedBuilds(state, [&] { return boost::json::parse(text); });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * body.size());
}

void BM_QJsonDocumentParse(benchmark::State &state)
{
    const QByteArray &body = responseOf(std::size_t(state.range(0))).body;
    benchmark::DoNotOptimize(QJsonDocument::fromJson(body));
    timedBuilds(state, [&] { return QJsonDocument::fromJson(body); });
    state.SetBytesProcessed(std::int64_t(state.iterations()) * body.size());
}

// The three in turn, each iteration: on a shared machine whose speed drifts
// from one second to the next, the ratios of side-by-side runs are steadier
// than those of separate benchmarks. Reported: our MB/s and how many times
// faster than each other parse ours is (as a share of Boost.JSON's speed),
// with the release and until built.
void BM_SideBySide(benchmark::State &state)
{
    const detail::RawResponse &response = responseOf(std::size_t(state.range(0)));
    const QByteArray &body = response.body;
    const std::string_view text(body.constData(), std::size_t(body.size()));
    using Clock = std::chrono::steady_clock;
    // Each parse's time until its result is built, and until it is released.
    struct Timing
    {
        Clock::duration built{};
        Clock::duration released{};
    };
    Timing ours, boostJson, qtJson;
    const auto timed = [](Timing &total, auto build) {
        const auto start = Clock::now();
        Clock::time_point built;
        {
            auto result = build();
            built = Clock::now();
            benchmark::DoNotOptimize(result);
        }
        const auto released = Clock::now();
        total.built += built - start;
        total.released += released - start;
    };
    for (auto _ : state) {
        timed(ours, [&] { return decodeAndRead(response); });
        timed(boostJson, [&] { return boost::json::parse(text); });
        timed(qtJson, [&] { return QJsonDocument::fromJson(body); });
    }
    const auto seconds = [](Clock::duration duration) {
        return std::chrono::duration<double>(duration).count();
    };
    state.counters["ours_MBps"] =
        double(state.iterations()) * double(body.size()) / kMegabyte / seconds(ours.released);
    state.counters["share_of_boost_json"] = seconds(boostJson.released) / seconds(ours.released);
    state.counters["times_qjsondocument"] = seconds(qtJson.released) / seconds(ours.released);
    state.counters["share_of_boost_json_until_built"] =
        seconds(boostJson.built) / seconds(ours.built);
    state.counters["times_qjsondocument_until_built"] = seconds(qtJson.built) / seconds(ours.built);
}

void BM_PeakMemory(benchmark::State &state)
{
    const detail::RawResponse &response = responseOf(std::size_t(state.range(0)));
    // What the first decode of a process sets up once (time zone data, the
    // readers' tables) is not part of any one answer's memory: a small answer
    // goes first, and the growth it leaves is reported apart.
    detail::RawResponse small = response;
    small.body = QByteArray::fromStdString(test::buildSummaryPayload(16 * 1024));
    double setUpBytes = 0;
    {
        const bench::PeakGrowth setUp;
        benchmark::DoNotOptimize(decodeAndRead(small));
        setUpBytes = setUp.bytes();
    }
    for (auto _ : state) {
        // Measured from here, so that building the payload does not count.
        const bench::PeakGrowth growth;
        {
            DashboardData data = decodeAndRead(response);
            benchmark::DoNotOptimize(data);
            state.counters["peak_over_payload"] = growth.bytes() / double(response.body.size());
        }
        state.counters["payload_MB"] = double(response.body.size()) / kMegabyte;
        state.counters["first_decode_set_up_MB"] = setUpBytes / kMegabyte;
    }
}

} // namespace

BENCHMARK(BM_SummaryDecodeAndRead)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryDecodeInPieces)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoostJsonParse)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocumentParse)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SideBySide)->Arg(1)->Arg(40)->Unit(benchmark::kMillisecond)->MinTime(5);
BENCHMARK(BM_PeakMemory)->Arg(1)->Arg(40)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
