// Entry point of ferrolin-bench: an offscreen Qt application around Google Benchmark, so
// benchmarks can run the event loop, use the network stack and paint widgets; its threads
// allocate as the app's do.
#include "platform/foundation/ProcessHeap.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    foundation::ProcessHeap::setUp();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
