// A full refresh reply applied end to end, from its bytes to filled models, beside pugixml's raw
// parse of the same bytes, for the usual reply and a 23 MB one; and the well-formedness check
// every reply passes, alone and building the tree, beside that parse.
#include "bench_window.h"
#include "net/charset.h"
#include "net/xml_check.h"
#include "net/xml_tree.h"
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

// A check over the 3 MB reply, which it must pass.
template<typename Check> void checkReply(benchmark::State &state, Check passes, const char *whenNot)
{
    const QByteArray &bytes = fullReply();
    for (auto _ : state)
        if (!passes(bytes.constData(), std::size_t(bytes.size())))
            state.SkipWithError(whenNot);
    setReplyCounters(state, bytes);
}

// The checks every reply passes: the plain reading that settles the service's replies, and expat,
// which it replaced for them and which still reads the rest; the UTF-8 check a transport's body
// passes, and Qt's, which it replaced.
void WellFormednessCheck(benchmark::State &state)
{
    checkReply(
        state,
        [](const char *data, std::size_t size) {
            return plainXmlVerdict(data, size) == PlainVerdict::WellFormed;
        },
        "the plain reading did not settle the reply");
}
void ExpatCheck(benchmark::State &state)
{
    checkReply(state, isWellFormedByExpat, "the reply is not well-formed");
}
void Utf8Check(benchmark::State &state) { checkReply(state, isSoundUtf8, "the reply is not UTF-8"); }
void QtUtf8Check(benchmark::State &state)
{
    checkReply(
        state,
        [](const char *data, std::size_t size) {
            return QByteArrayView(data, qsizetype(size)).isValidUtf8();
        },
        "the reply is not UTF-8");
}
// The same reading as the client runs it: the tree built on its way, and the references it found
// replaced in the bytes (a copy of them, made outside the timing).
void TreeReading(benchmark::State &state)
{
    const QByteArray &bytes = fullReply();
    for (auto _ : state) {
        state.PauseTiming();
        QByteArray text(bytes.constData(), bytes.size());
        state.ResumeTiming();
        XmlTree tree;
        XmlTreeBuilder builder(&tree, text.constData());
        if (!isWellFormedXml(text.constData(), std::size_t(text.size()), Utf8::Unchecked, nullptr, &builder)
            || !builder.wholeText())
            state.SkipWithError("the plain reading built no tree of the reply");
        if (builder.writes())
            builder.finish(text.data());
        benchmark::DoNotOptimize(tree.runs.data());
    }
    setReplyCounters(state, bytes);
}
BENCHMARK(WellFormednessCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeReading)->Unit(benchmark::kMillisecond);
BENCHMARK(Utf8Check)->Unit(benchmark::kMillisecond);
BENCHMARK(QtUtf8Check)->Unit(benchmark::kMillisecond);
BENCHMARK(ExpatCheck)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace merko::bench
