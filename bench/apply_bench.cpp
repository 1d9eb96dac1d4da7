// A full refresh reply applied end to end, from its bytes to filled models, beside pugixml's raw
// parse of the same bytes; and the well-formedness check every reply passes, beside that parse.
#include "bench_window.h"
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

void setReplyCounters(benchmark::State &state, const QByteArray &bytes)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["reply_MB"] = double(bytes.size()) / (1 << 20);
}

// The floor: pugixml builds its tree from the bytes and nothing else happens.
void RawParse(benchmark::State &state)
{
    const QByteArray &bytes = fullReply();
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
BENCHMARK(RawParse)->Unit(benchmark::kMillisecond);

// What happens to a refresh reply from the moment the poll's worker holds its body: the
// transport's decoding, the hand-over, the processor's run with every section's rows built and
// shown (each list emptied by the clearing rule and filled again, as on every full refresh).
void FullRefreshApplied(benchmark::State &state)
{
    const QByteArray &bytes = fullReply();
    BenchWindow w;
    const ReplyShape shape;
    for (auto _ : state) {
        applyRefreshBody(*w.form, bytes);
    }
    if (w.form->ratingLB->count() != shape.rating || w.form->transLB->count() != shape.transactions
        || w.form->forumLB->count() != shape.feed || w.form->markLB->count() != shape.bookmarks
        || w.form->admTransLB->count() != shape.approvals || w.form->accLB->count() != 3)
        state.SkipWithError("rows missing: the reply was not applied whole");
    setReplyCounters(state, bytes);
}
BENCHMARK(FullRefreshApplied)->Unit(benchmark::kMillisecond);

void WellFormednessCheck(benchmark::State &state)
{
    const QByteArray &bytes = fullReply();
    for (auto _ : state)
        if (!isWellFormedXml(bytes.constData(), std::size_t(bytes.size())))
            state.SkipWithError("the reply is not well-formed");
    setReplyCounters(state, bytes);
}
BENCHMARK(WellFormednessCheck)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace merko::bench
