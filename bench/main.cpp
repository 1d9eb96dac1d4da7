// The benchmark binary: runs every benchmark, then prints one table of the figures beside their
// anchors, with the ratios and the goals (Markdown, as the README shows it).
#include "event_timing.h"
#include "memory_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

using benchmark::BenchmarkReporter;

// Keeps every run's figures by benchmark name (without its arguments) and prints the table
// after the usual console output.
class FigureTable : public benchmark::ConsoleReporter
{
public:
    // The library hands over finished runs in batches, so this only stores figures and leaves the
    // table to Finalize. Since names lose their arguments, a later run of the same benchmark
    // overwrites the time and the counters it shares with an earlier one.
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            // A failed run stores nothing, so its row reads "not measured" instead of showing a
            // false figure. Aggregates over repetitions, such as mean or deviation, are skipped
            // too, or they would overwrite the measured runs.
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            std::string name = run.benchmark_name();
            // "LongestGuiEvent/1024/real_time" becomes "LongestGuiEvent", the key the rows look
            // up. Without a slash, find gives npos and the whole name stays.
            name = name.substr(0, name.find('/'));
            Figures &f = m_figures[name];
            // CPU time: these benchmarks run on one thread, and the machine may be busy.
            f.ms = run.GetAdjustedCPUTime() * msPer(run.time_unit);
            for (const auto &[counter, value] : run.counters)
                f.counters[counter] = value.value;
        }
    }

    // The rows wait until here because a figure and its anchor may come from different benchmarks,
    // reported in separate calls.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n| Figure | Value | Anchor | Anchor value | Ratio | Goal | Met |\n"
                    "|---|---|---|---|---|---|---|\n");
        row("Full refresh reply (%s) applied end to end, bytes to filled models", "FullRefreshApplied", "ms",
            "reply_MB", "raw pugixml parse of the same bytes", "RawParse", "ms", 3.0);
        row("Full refresh reply (%s) applied end to end, bytes to filled models", "FullRefreshAppliedLarge",
            "ms", "reply_MB", "raw pugixml parse of the same bytes", "RawParseLarge", "ms", 3.0);
        // A goal of 0 still prints the ratio but gives no verdict.
        row("Well-formedness check (plain reading) of the %s reply", "WellFormednessCheck", "ms", "reply_MB",
            "raw pugixml parse of the same bytes", "RawParse", "ms", 0);
        row("The same reading building the reply's tree", "TreeReading", "ms", nullptr,
            "raw pugixml parse of the same bytes", "RawParse", "ms", 0);
        row("The same check by expat", "ExpatCheck", "ms", nullptr, "raw pugixml parse of the same bytes",
            "RawParse", "ms", 0);
        row("UTF-8 check of the %s reply", "Utf8Check", "ms", "reply_MB",
            "raw pugixml parse of the same bytes", "RawParse", "ms", 0);
        row("The same check by Qt (QByteArray::isValidUtf8)", "QtUtf8Check", "ms", nullptr,
            "raw pugixml parse of the same bytes", "RawParse", "ms", 0);
        // With no anchor benchmark, the next argument is the anchor itself, as a number in the
        // figure's own unit: here 16 ms.
        row("Longest GUI-thread event while a %s reply is handed over and applied", "LongestGuiEvent",
            "longest_event_ms", "reply_MB", "one frame", nullptr, "16", 1.0);
        row("The same event in the GUI thread's CPU time", "LongestGuiEvent", "longest_event_cpu_ms", nullptr,
            "one frame", nullptr, "16", 1.0);
        row("Memory per list row, 10,000 rating rows (heap growth, mallinfo2)", "MemoryPerRow",
            "bytes_per_row", nullptr, "2 KB", nullptr, "2048", 1.0);
        // The anchor is the same run's reply size, so the ratio is growth per megabyte of reply:
        // 69 MB over a 23 MB reply gives 3.00×, within 4.
        row("Peak memory while a %s reply is applied (VmHWM growth, fresh process)", "PeakMemoryLargeReply",
            "peak_extra_MB", "reply_MB", "the reply's size", "PeakMemoryLargeReply", "reply_MB", 4.0);
        row("Search filter, one keystroke over 10,000 rows", "SearchKeystroke", "ms", nullptr, "one frame",
            nullptr, "16", 1.0);
    }

private:
    struct Figures
    {
        double ms = 0;
        std::map<std::string, double> counters;
    };

    // Factor that brings a time in the run's unit to milliseconds, so that benchmarks registered
    // with different units can be divided by each other.
    static double msPer(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1e-6;
        case benchmark::kMicrosecond:
            return 1e-3;
        case benchmark::kMillisecond:
            return 1;
        case benchmark::kSecond:
            return 1e3;
        }
        return 1;
    }

    // `field` is "ms" (time per iteration) or a counter's name; nullptr for none.
    bool value(const char *bench, const char *field, double *out) const
    {
        const auto it = m_figures.find(bench);
        // On failure `*out` keeps what the caller put there.
        if (it == m_figures.end())
            return false;
        if (std::strcmp(field, "ms") == 0) {
            *out = it->second.ms;
            return true;
        }
        const auto c = it->second.counters.find(field);
        if (c == it->second.counters.end())
            return false;
        *out = c->second;
        return true;
    }

    // The unit comes from the field's name: "longest_event_cpu_ms" prints as ms, "peak_extra_MB"
    // as MB, "bytes_per_row" as whole bytes, and other names as a bare number. A new counter needs
    // one of these marks to get its unit.
    static std::string shown(const char *field, double v)
    {
        char buf[64];
        if (std::strcmp(field, "ms") == 0 || std::strstr(field, "_ms"))
            std::snprintf(buf, sizeof buf, "%.2f ms", v);
        else if (std::strstr(field, "MB"))
            std::snprintf(buf, sizeof buf, "%.1f MB", v);
        else if (std::strstr(field, "bytes"))
            std::snprintf(buf, sizeof buf, "%.0f B", v);
        else
            std::snprintf(buf, sizeof buf, "%.2f", v);
        return buf;
    }

    // One line of the table: the figure, its anchor (another benchmark's field, or a fixed
    // value when `anchorBench` is null), their ratio and whether it is within `goal` (0: none).
    void row(const char *what, const char *bench, const char *field, const char *sizeField,
        const char *anchorWhat, const char *anchorBench, const char *anchorField, double goal) const
    {
        char label[256];
        double size = 0;
        // `what` serves as the format string, so it may hold one %s at most, and a literal percent
        // sign must be doubled.
        if (sizeField && value(bench, sizeField, &size)) {
            char mb[32];
            std::snprintf(mb, sizeof mb, "%.1f MB", size);
            std::snprintf(label, sizeof label, what, mb);
        } else {
            std::snprintf(label, sizeof label, what, "");
        }
        double v = 0, anchor = 0;
        if (!value(bench, field, &v)) {
            std::printf("| %s | not measured | | | | | |\n", label);
            return;
        }
        std::string anchorText;
        if (anchorBench) {
            if (!value(anchorBench, anchorField, &anchor)) {
                std::printf(
                    "| %s | %s | %s | not measured | | | |\n", label, shown(field, v).c_str(), anchorWhat);
                return;
            }
            anchorText = shown(anchorField, anchor);
        } else {
            // Formatted by the figure's field, not the anchor's: "16" beside "longest_event_ms"
            // becomes "16.00 ms".
            anchor = std::atof(anchorField);
            anchorText = shown(field, anchor);
        }
        const double ratio = v / anchor;
        char goalText[32] = "—", met[8] = "—";
        if (goal > 0) {
            std::snprintf(goalText, sizeof goalText, "≤ %.0f×", goal);
            // The unrounded ratio is compared, so 3.004 against a goal of 3 prints as 3.00× and
            // still says "no".
            std::snprintf(met, sizeof met, "%s", ratio <= goal ? "yes" : "no");
        }
        std::printf("| %s | %s | %s | %s | %.2f× | %s | %s |\n", label, shown(field, v).c_str(), anchorWhat,
            anchorText.c_str(), ratio, goalText, met);
    }

    std::map<std::string, Figures> m_figures;
};

} // namespace

int main(int argc, char **argv)
{
    // Must exist before a benchmark runs: LongestGuiEvent casts the application instance to this
    // type.
    merko::bench::TimingApplication app(argc, argv);
    // Handled before the library sees the arguments, as it would reject this flag. The parent
    // process splits this one's output into exactly three numbers, so nothing else may be printed
    // in this mode.
    if (argc == 3 && std::strcmp(argv[1], "--peak-child") == 0)
        return merko::bench::measurePeakInThisProcess(std::atoi(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FigureTable table;
    // Passing the table replaces the default console reporter; its base class still prints the
    // usual lines.
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
