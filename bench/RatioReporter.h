#pragma once

#include "BenchReport.h"

#include <benchmark/benchmark.h>

#include <iomanip>
#include <sstream>

#include <map>
#include <ostream>
#include <string>
#include <vector>

// Prints, after the usual table, how much slower each measured path is than its baseline.
// A benchmark file names its pairs with RatioReporter::addPair, and single figures (a counter
// such as frames per second) with addFigure, at static-initialisation time. Those given a goal
// also join the summary table.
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
        for (const Run &run : runs) {
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
            for (const auto &[name, counter] : run.counters)
                m_counters[run.benchmark_name() + "/" + name] = counter.value;
        }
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
            const double ratio = measured->second / baseline->second;
            GetOutputStream() << pair.label << " ratio: " << ratio << "\n";
            if (!pair.goal.empty())
                BenchReport::add({pair.label, BenchReport::ratio(ratio), pair.baselineText, pair.goal});
        }
        for (const Figure &figure : figures()) {
            const auto &values = figure.counter.empty() ? m_times : m_counters;
            const auto value =
                values.find(figure.counter.empty() ? figure.benchmark : figure.benchmark + "/" + figure.counter);
            if (value == values.end())
                continue;
            std::ostringstream text;
            text << std::fixed << std::setprecision(figure.decimals) << value->second << " " << figure.unit;
            GetOutputStream() << figure.label << ": " << text.str() << "\n";
            BenchReport::add({figure.label, text.str(), "-", figure.goal});
        }
    }

private:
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

    std::map<std::string, double> m_times;
    std::map<std::string, double> m_counters;
};
