// Reading one service timestamp with the shared formatter: ICU's parse, then the check that the
// text is the pattern's own writing of the date it read.
#include "Extensions/DateFormatters.h"

#include <benchmark/benchmark.h>

namespace {

void ReadServiceTimestamp(benchmark::State& state) {
    const foundation::DateFormatter& formatter = ferrolin::DateFormatters::apiResponse();
    const QString text = QStringLiteral("2019-03-07T12:00:00+02:00");
    for (auto _ : state)
        benchmark::DoNotOptimize(formatter.date(text));
}
BENCHMARK(ReadServiceTimestamp);

} // namespace
