// Reading one date through ICU (the profile's calendar day; the service's common timestamp
// shape skips ICU): ICU's parse, then the check that the text is the pattern's own writing of
// the date it read.
#include "Extensions/DateFormatters.h"

#include <benchmark/benchmark.h>

namespace {

void ReadProfileDate(benchmark::State& state) {
    const foundation::DateFormatter& formatter = ferrolin::DateFormatters::profileApiResponse();
    const QString text = QStringLiteral("2019-03-07T00:00:00Z");
    for (auto _ : state)
        benchmark::DoNotOptimize(formatter.date(text));
}
BENCHMARK(ReadProfileDate);

} // namespace
