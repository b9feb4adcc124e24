#include "BenchReport.h"
#include "PairedRun.h"
#include "RatioReporter.h"

#include <QApplication>
#include <iostream>

namespace {
// Alternations of each pair of benchmarks after the usual run.
constexpr int kRounds = 9;
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The same filter picks among the benches that run their pairs themselves.
    QString filter;
    for (const QString &argument : QCoreApplication::arguments()) {
        if (argument.startsWith(QLatin1String("--benchmark_filter=")))
            filter = argument.section(QLatin1Char('='), 1);
    }
    BenchReport::begin();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.alternate(kRounds);
    benchmark::Shutdown();
    PairedRun::runAll(filter);
    BenchReport::print(std::cout);
    return 0;
}
