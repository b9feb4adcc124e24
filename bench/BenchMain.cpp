#include "BenchReport.h"
#include "PairedRun.h"
#include "RatioReporter.h"

#include <QApplication>
#include <iostream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PairedRun::runAll();
    BenchReport::print(std::cout);
    return 0;
}
