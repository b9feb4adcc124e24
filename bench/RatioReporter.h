#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Prints, after the usual table, how much slower each measured path is than its baseline.
// A benchmark file names its pairs with RatioReporter::addPair at static-initialisation time.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Pair
    {
        std::string label;
        std::string measured;
        std::string baseline;
    };

    static bool addPair(Pair pair)
    {
        pairs().push_back(std::move(pair));
        return true;
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const Pair &pair : pairs()) {
            const auto measured = m_times.find(pair.measured);
            const auto baseline = m_times.find(pair.baseline);
            if (measured == m_times.end() || baseline == m_times.end() || baseline->second <= 0)
                continue;
            GetOutputStream() << pair.label << " ratio: " << measured->second / baseline->second << "\n";
        }
    }

private:
    static std::vector<Pair> &pairs()
    {
        static std::vector<Pair> all;
        return all;
    }

    std::map<std::string, double> m_times;
};
