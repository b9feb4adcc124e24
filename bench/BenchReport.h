#pragma once

#include <QDateTime>
#include <QFile>
#include <QSysInfo>
#include <QThread>

#include <algorithm>
#include <iomanip>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The summary every bench adds its rows to, printed once at the end as one table, headed by when
// and where it ran and how busy the machine was.
class BenchReport
{
public:
    struct Row
    {
        std::string what;
        std::string measured;
        std::string baseline;
        std::string goal;
        // How many alternations the figure stands for, and what it says of the goal.
        std::string runs = "1";
        std::string verdict = "-";
    };

    // A goal such as "<= 1.15x" or "keep <= 1.4x": the bound is the number after "<=".
    // Any other text ("-", "smooth") is shown and checks nothing.
    struct Goal
    {
        Goal(const char *goalText) : Goal(std::string(goalText)) {}
        Goal(std::string goalText) : text(std::move(goalText))
        {
            std::smatch bound;
            if (std::regex_search(text, bound, std::regex("<=\\s*([0-9.]+)")))
                atMost = std::stod(bound[1]);
        }
        std::string text;
        double atMost = 0;
    };

    static void add(Row row) { rows().push_back(std::move(row)); }

    // One ratio per alternation: the row gives their median and range. When the range reaches
    // both sides of the goal's bound, it is wider than the margin between the median and the
    // goal, and the row says so instead of giving one figure.
    static void addRatios(std::string what, const std::vector<double> &ratios, std::string baseline, const Goal &goal)
    {
        if (ratios.empty())
            return;
        const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
        const std::string range = number(*low, 2) + "-" + ratio(*high);
        Row row{std::move(what), {}, std::move(baseline), goal.text, std::to_string(ratios.size())};
        if (goal.atMost <= 0) {
            row.measured = ratio(median(ratios)) + " (" + range + ")";
        } else if (*high <= goal.atMost || *low > goal.atMost) {
            row.measured = ratio(median(ratios)) + " (" + range + ")";
            row.verdict = *high <= goal.atMost ? "met" : "missed";
        } else {
            row.measured = range + ", median " + ratio(median(ratios));
            row.verdict = "unsettled: the range is wider than the margin to the goal";
        }
        add(std::move(row));
    }

    // A figure of its own (frames a second, milliseconds), one value per run: median and range.
    static void addFigures(std::string what, const std::vector<double> &values, const std::string &unit, int decimals,
                           std::string goal)
    {
        if (values.empty())
            return;
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        add({std::move(what),
             number(median(values), decimals) + " " + unit + " (" + number(*low, decimals) + "-" + number(*high, decimals)
                 + ")",
             "-", std::move(goal), std::to_string(values.size())});
    }

    static std::string ratio(double value) { return number(value, 2) + "x"; }

    static std::string number(double value, int decimals)
    {
        std::ostringstream text;
        text << std::fixed << std::setprecision(decimals) << value;
        return text.str();
    }

    static double median(std::vector<double> values)
    {
        if (values.empty())
            return 0;
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    // Notes the load on the machine as the benches begin, for the table's heading.
    static void begin() { startLoad() = loadAverage(); }

    static void print(std::ostream &out)
    {
        out << "\n" << QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() << ", " << machine()
            << "; load average (1, 5, 15 min) at the start " << startLoad() << ", at the end " << loadAverage() << "\n"
            << "\n| what | median (range) | alternations | baseline | goal | verdict |\n|---|---|---|---|---|---|\n";
        for (const Row &row : rows())
            out << "| " << row.what << " | " << row.measured << " | " << row.runs << " | " << row.baseline << " | "
                << row.goal << " | " << row.verdict << " |\n";
    }

    // The 1, 5 and 15 minute load averages, as /proc/loadavg gives them.
    static std::string loadAverage()
    {
        QFile file(QStringLiteral("/proc/loadavg"));
        if (!file.open(QIODevice::ReadOnly))
            return "unknown";
        return file.readAll().split(' ').mid(0, 3).join(' ').toStdString();
    }

private:
    static std::string machine()
    {
        std::string model = QSysInfo::currentCpuArchitecture().toStdString();
        QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
        if (cpuinfo.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : cpuinfo.readAll().split('\n')) {
                if (line.startsWith("model name")) {
                    model = line.mid(line.indexOf(':') + 1).trimmed().toStdString();
                    break;
                }
            }
        }
        return std::to_string(QThread::idealThreadCount()) + " x " + model + ", "
            + QSysInfo::prettyProductName().toStdString();
    }

    static std::string &startLoad()
    {
        static std::string load = "unknown";
        return load;
    }

    static std::vector<Row> &rows()
    {
        static std::vector<Row> all;
        return all;
    }
};
