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
// RatioReporter::addPair, and single figures (a counter such as frames per second) with
// addFigure, at static-initialisation time. Those given a goal also join the summary table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    struct Pair
    {
        std::string label;
        std::string measured;
        std::string baseline;
        // For the summary table; a pair without a goal is only printed.
        std::string baselineText = {};
        std::string goal = {};
    };

    struct Figure
    {
        std::string label;
        std::string benchmark;
        // Empty for the benchmark's own time, in its own unit.
        std::string counter;
        std::string unit;
        int decimals = 0;
        std::string goal;
    };

    static bool addPair(Pair pair)
    {
        pairs().push_back(std::move(pair));
        return true;
    }

    static bool addFigure(Figure figure)
    {
        figures().push_back(std::move(figure));
        return true;
    }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            m_ran.insert(run.benchmark_name());
        ConsoleReporter::ReportRuns(runs);
    }

    // After the usual run, which warmed them: every pair both of whose benchmarks ran, and every
    // figure whose benchmark ran, `rounds` times more. Which side of a pair goes first changes
    // every round.
    void alternate(int rounds)
    {
        std::map<std::string, std::vector<Collector::Result>> results;
        for (int round = 0; round < rounds; ++round) {
            std::set<std::string> done;
            const auto runOnce = [&](const std::string &name) {
                if (m_ran.count(name) && done.insert(name).second)
                    results[name].push_back(runAlone(name));
            };
            for (const Pair &pair : pairs()) {
                if (!m_ran.count(pair.measured) || !m_ran.count(pair.baseline))
                    continue;
                runOnce(round % 2 ? pair.baseline : pair.measured);
                runOnce(round % 2 ? pair.measured : pair.baseline);
            }
            for (const Figure &figure : figures())
                runOnce(figure.benchmark);
        }
        report(results);
    }

private:
    // Keeps what one run gives, and prints nothing.
    class Collector : public benchmark::BenchmarkReporter
    {
    public:
        struct Result
        {
            double time = 0;
            std::map<std::string, double> counters;
        };
        bool ReportContext(const Context &) override { return true; }
        void ReportRuns(const std::vector<Run> &runs) override
        {
            for (const Run &run : runs) {
                last.time = run.GetAdjustedRealTime();
                for (const auto &[name, counter] : run.counters)
                    last.counters[name] = counter.value;
            }
        }
        Result last;
    };

    static Collector::Result runAlone(const std::string &name)
    {
        Collector collector;
        const std::string exact = "^" + std::regex_replace(name, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") + "$";
        benchmark::RunSpecifiedBenchmarks(&collector, exact);
        return collector.last;
    }

    void report(const std::map<std::string, std::vector<Collector::Result>> &results)
    {
        std::ostream &out = GetOutputStream();
        for (const Pair &pair : pairs()) {
            const auto measured = results.find(pair.measured);
            const auto baseline = results.find(pair.baseline);
            if (measured == results.end() || baseline == results.end())
                continue;
            std::vector<double> ratios;
            for (size_t i = 0; i < std::min(measured->second.size(), baseline->second.size()); ++i) {
                if (baseline->second[i].time > 0)
                    ratios.push_back(measured->second[i].time / baseline->second[i].time);
            }
            if (ratios.empty())
                continue;
            const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
            out << pair.label << " ratio: " << BenchReport::ratio(BenchReport::median(ratios)) << " ("
                << BenchReport::number(*low, 2) << "-" << BenchReport::ratio(*high) << " over " << ratios.size()
                << " alternations)\n";
            if (!pair.goal.empty())
                BenchReport::addRatios(pair.label, ratios, pair.baselineText, pair.goal);
        }
        for (const Figure &figure : figures()) {
            const auto runs = results.find(figure.benchmark);
            if (runs == results.end())
                continue;
            std::vector<double> values;
            for (const Collector::Result &run : runs->second) {
                if (figure.counter.empty())
                    values.push_back(run.time);
                else if (const auto counter = run.counters.find(figure.counter); counter != run.counters.end())
                    values.push_back(counter->second);
            }
            if (values.empty())
                continue;
            out << figure.label << ": " << BenchReport::number(BenchReport::median(values), figure.decimals) << " "
                << figure.unit << " (median of " << values.size() << ")\n";
            BenchReport::addFigures(figure.label, values, figure.unit, figure.decimals, figure.goal);
        }
    }

    static std::vector<Pair> &pairs()
    {
        static std::vector<Pair> all;
        return all;
    }

    static std::vector<Figure> &figures()
    {
        static std::vector<Figure> all;
        return all;
    }

    std::set<std::string> m_ran;
};
