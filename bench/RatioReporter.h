#pragma once

#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

// Prints the usual table, then runs each pair of benchmarks again, alternately, and prints how
// much slower the measured path is than its baseline: the median of the ratios of the two sides
// run back to back, with their range. A benchmark file names its pairs with
// RatioReporter::addPair at static-initialisation time.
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
            m_ran.insert(run.benchmark_name());
        ConsoleReporter::ReportRuns(runs);
    }

    // After the usual run, which warmed them: every pair both of whose benchmarks ran, `rounds`
    // times more. Which side of a pair goes first changes every round.
    void alternate(int rounds)
    {
        std::map<std::string, std::vector<double>> results;
        for (int round = 0; round < rounds; ++round) {
            std::set<std::string> done;
            const auto runOnce = [&](const std::string &name) {
                if (done.insert(name).second)
                    results[name].push_back(runAlone(name));
            };
            for (const Pair &pair : pairs()) {
                if (!m_ran.count(pair.measured) || !m_ran.count(pair.baseline))
                    continue;
                runOnce(round % 2 ? pair.baseline : pair.measured);
                runOnce(round % 2 ? pair.measured : pair.baseline);
            }
        }
        report(results);
    }

private:
    // Keeps the time one run gives, and prints nothing.
    class Collector : public benchmark::BenchmarkReporter
    {
    public:
        bool ReportContext(const Context &) override { return true; }
        void ReportRuns(const std::vector<Run> &runs) override
        {
            for (const Run &run : runs)
                last = run.GetAdjustedRealTime();
        }
        double last = 0;
    };

    static double runAlone(const std::string &name)
    {
        Collector collector;
        const std::string exact = "^" + std::regex_replace(name, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "$";
        benchmark::RunSpecifiedBenchmarks(&collector, exact);
        return collector.last;
    }

    void report(const std::map<std::string, std::vector<double>> &results)
    {
        std::ostream &out = GetOutputStream();
        for (const Pair &pair : pairs()) {
            const auto measured = results.find(pair.measured);
            const auto baseline = results.find(pair.baseline);
            if (measured == results.end() || baseline == results.end())
                continue;
            std::vector<double> ratios;
            for (size_t i = 0; i < std::min(measured->second.size(), baseline->second.size()); ++i) {
                if (baseline->second[i] > 0)
                    ratios.push_back(measured->second[i] / baseline->second[i]);
            }
            if (ratios.empty())
                continue;
            const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
            out << pair.label << " ratio: " << BenchReport::ratio(BenchReport::median(ratios)) << " ("
                << BenchReport::number(*low, 2) << "-" << BenchReport::ratio(*high) << " over " << ratios.size()
                << " alternations)\n";
        }
    }

    static std::vector<Pair> &pairs()
    {
        static std::vector<Pair> all;
        return all;
    }

    std::set<std::string> m_ran;
};
