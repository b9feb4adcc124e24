#pragma once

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

    static double median(std::vector<double> values)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    // Milliseconds of each side, run `repetitions` times each, alternately, after one unmeasured
    // round to warm both.
    struct Times
    {
        std::vector<double> measured;
        std::vector<double> baseline;
        double ratio() const { return median(measured) / median(baseline); }
    };
    static Times alternate(int repetitions, const std::function<void()> &measured, const std::function<void()> &baseline)
    {
        measured();
        baseline();
        Times times;
        for (int i = 0; i < repetitions; ++i) {
            times.measured.push_back(timeOf(measured));
            times.baseline.push_back(timeOf(baseline));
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
