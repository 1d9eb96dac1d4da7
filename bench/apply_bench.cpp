// A full refresh reply applied end to end, from its bytes to filled models, beside pugixml's raw
// parse of the same bytes, for the usual reply and a 23 MB one; and the well-formedness check
// every reply passes, beside that parse.
#include "bench_window.h"
#include "net/charset.h"
#include "net/xml_check.h"
#include "refresh_reply.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace merko::bench {

namespace {

const QByteArray &fullReply()
{
    static const QByteArray reply = refreshReply();
    return reply;
}

// A reply of 23 MB, the largest size the goals name, below the transport's 32 MiB cap.
constexpr qsizetype largeReplyBytes = qsizetype(23) << 20;
const QByteArray &largeReply()
{
    static const QByteArray reply = refreshReply(ReplyShape::ofSize(largeReplyBytes));
    return reply;
}

void setReplyCounters(benchmark::State &state, const QByteArray &bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["reply_MB"] = double(bytes.size()) / (1 << 20);
}

// The floor: pugixml builds its tree from the bytes and nothing else happens.
void rawParse(benchmark::State &state, const QByteArray &bytes)
{
    for (auto _ : state) {
        pugi::xml_document doc;
        const pugi::xml_parse_result r = doc.load_buffer(bytes.constData(), std::size_t(bytes.size()),
            pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
        if (!r)
            state.SkipWithError("the reply does not parse");
        benchmark::DoNotOptimize(doc.document_element().first_child());
    }
    setReplyCounters(state, bytes);
}
void RawParse(benchmark::State &state) { rawParse(state, fullReply()); }
void RawParseLarge(benchmark::State &state) { rawParse(state, largeReply()); }
BENCHMARK(RawParse)->Unit(benchmark::kMillisecond);
BENCHMARK(RawParseLarge)->Unit(benchmark::kMillisecond);

// What happens to a refresh reply from the moment the poll's worker holds its body: the
// transport's decoding, the hand-over, the processor's run with every section's rows built and
// shown (each list emptied by the clearing rule and filled again, as on every full refresh).
void fullRefreshApplied(benchmark::State &state, const QByteArray &bytes, const ReplyShape &shape)
{
    BenchWindow w;
    for (auto _ : state) {
        // Each poll's body is new bytes that only the worker holds, as the transport received them.
        state.PauseTiming();
        QByteArray received(bytes.constData(), bytes.size());
        state.ResumeTiming();
        applyRefreshBody(*w.form, std::move(received));
    }
    if (w.form->ratingLB->count() != shape.rating || w.form->transLB->count() != shape.transactions
        || w.form->forumLB->count() != shape.feed || w.form->markLB->count() != shape.bookmarks
        || w.form->admTransLB->count() != shape.approvals || w.form->accLB->count() != 3)
        state.SkipWithError("rows missing: the reply was not applied whole");
    setReplyCounters(state, bytes);
}
void FullRefreshApplied(benchmark::State &state) { fullRefreshApplied(state, fullReply(), ReplyShape()); }
void FullRefreshAppliedLarge(benchmark::State &state)
{
    fullRefreshApplied(state, largeReply(), ReplyShape::ofSize(largeReplyBytes));
}
BENCHMARK(FullRefreshApplied)->Unit(benchmark::kMillisecond);
BENCHMARK(FullRefreshAppliedLarge)->Unit(benchmark::kMillisecond);

// The checks every reply passes: the plain reading that settles the service's replies, and expat,
// which it replaced for them and which still reads the rest.
void WellFormednessCheck(benchmark::State &state)
{
    const QByteArray &bytes = fullReply();
    for (auto _ : state)
        if (plainXmlVerdict(bytes.constData(), std::size_t(bytes.size())) != PlainVerdict::WellFormed)
            state.SkipWithError("the plain reading did not settle the reply");
    setReplyCounters(state, bytes);
}
BENCHMARK(WellFormednessCheck)->Unit(benchmark::kMillisecond);

// The UTF-8 check a transport's body passes, and Qt's, which it replaced.
void Utf8Check(benchmark::State &state)
{
    const QByteArray &bytes = fullReply();
    for (auto _ : state)
        if (!isSoundUtf8(bytes.constData(), std::size_t(bytes.size())))
            state.SkipWithError("the reply is not UTF-8");
    setReplyCounters(state, bytes);
}
BENCHMARK(Utf8Check)->Unit(benchmark::kMillisecond);

void QtUtf8Check(benchmark::State &state)
{
    const QByteArray &bytes = fullReply();
    for (auto _ : state)
        if (!bytes.isValidUtf8())
            state.SkipWithError("the reply is not UTF-8");
    setReplyCounters(state, bytes);
}
BENCHMARK(QtUtf8Check)->Unit(benchmark::kMillisecond);

void ExpatCheck(benchmark::State &state)
{
    const QByteArray &bytes = fullReply();
    for (auto _ : state)
        if (!isWellFormedByExpat(bytes.constData(), std::size_t(bytes.size())))
            state.SkipWithError("the reply is not well-formed");
    setReplyCounters(state, bytes);
}
BENCHMARK(ExpatCheck)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace merko::bench
