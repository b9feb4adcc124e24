#pragma once

#include "BenchReport.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Benches that run their two sides themselves, alternately, so that whatever else the machine
// does falls on both alike. Registered at static-initialisation time, run after the others.
class PairedRun
{
public:
    static bool add(std::string name, std::function<void()> run)
    {
        runs().push_back({std::move(name), std::move(run)});
        return true;
    }
    // Those whose name the filter (a regular expression, as --benchmark_filter takes) matches.
    static void runAll(const QString &filter)
    {
        const QRegularExpression pattern(filter.isEmpty() ? QStringLiteral(".") : filter);
        for (const auto &[name, run] : runs()) {
            if (pattern.match(QString::fromStdString(name)).hasMatch())
                run();
        }
    }

    static double median(std::vector<double> values) { return BenchReport::median(std::move(values)); }

    // Each side's figure, one per alternation, in the order they ran.
    struct Times
    {
        std::vector<double> measured;
        std::vector<double> baseline;
        // measured / baseline of each alternation: the two ran back to back, so what the machine
        // did then fell on both.
        std::vector<double> ratios() const
        {
            std::vector<double> out;
            for (size_t i = 0; i < std::min(measured.size(), baseline.size()); ++i)
                out.push_back(baseline[i] > 0 ? measured[i] / baseline[i] : 0);
            return out;
        }
        // The median of those ratios.
        double ratio() const { return median(ratios()); }
    };

    // Milliseconds of each side, run `repetitions` times each, alternately, after one unmeasured
    // round to warm both. Which side goes first changes every round, so that neither always
    // follows the other.
    static Times alternate(int repetitions, const std::function<void()> &measured,
                           const std::function<void()> &baseline)
    {
        measured();
        baseline();
        Times times;
        for (int i = 0; i < repetitions; ++i) {
            if (i % 2) {
                times.baseline.push_back(timeOf(baseline));
                times.measured.push_back(timeOf(measured));
            } else {
                times.measured.push_back(timeOf(measured));
                times.baseline.push_back(timeOf(baseline));
            }
        }
        return times;
    }

private:
    static double timeOf(const std::function<void()> &work)
    {
        QElapsedTimer timer;
        timer.start();
        work();
        return timer.nsecsElapsed() / 1e6;
    }
    static std::vector<std::pair<std::string, std::function<void()>>> &runs()
    {
        static std::vector<std::pair<std::string, std::function<void()>>> all;
        return all;
    }
};
