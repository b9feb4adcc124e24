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

    // A goal such as "<= 1.15x", "keep <= 1.4x" or "< 5 ms": the bound is the number after "<="
    // (reached, the goal is met) or "<" (it must stay below). Any other text ("-", "smooth") is
    // shown and checks nothing.
    struct Goal
    {
        Goal(const char *goalText) : Goal(std::string(goalText)) {}
        Goal(std::string goalText) : text(std::move(goalText))
        {
            std::smatch bound;
            if (std::regex_search(text, bound, std::regex("<(=?)\\s*([0-9.]+)"))) {
                atMost = std::stod(bound[2]);
                strict = bound[1].length() == 0;
            }
        }
        bool hasBound() const { return atMost > 0; }
        bool meets(double value) const { return strict ? value < atMost : value <= atMost; }
        std::string text;
        double atMost = 0;
        bool strict = false;
    };

    static void add(Row row) { rows().push_back(std::move(row)); }

    // One ratio per alternation: the row gives their median and range. When the range reaches
    // both sides of the goal's bound, it is wider than the margin between the median and the
    // goal, and the row says so instead of giving one figure.
    static void addRatios(std::string what, const std::vector<double> &ratios, std::string baseline, const Goal &goal)
    {
        addSpread(std::move(what), ratios, std::move(baseline), goal, 2, "x");
    }

    // A figure of its own (frames a second, milliseconds), one value per alternation: their median
    // and range, judged against the goal as ratios are.
    static void addFigures(std::string what, const std::vector<double> &values, const std::string &unit, int decimals,
                           const Goal &goal, std::string baseline = "-")
    {
        addSpread(std::move(what), values, std::move(baseline), goal, decimals, " " + unit);
    }

    static std::string ratio(double value) { return number(value, 2) + "x"; }

    // The values' median and range, written with `decimals` and followed by `unit` ("x", " ms"):
    // "1.05x (1.01-1.10x)".
    static std::string spread(const std::vector<double> &values, int decimals, const std::string &unit)
    {
        if (values.empty())
            return "-";
        return number(median(values), decimals) + unit + " (" + range(values, decimals, unit) + ")";
    }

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
        out << "\n"
            << QDateTime::currentDateTime().toString(Qt::ISODate).toStdString() << ", " << machine()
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
    // A row of the values' spread (written as spread() writes it), judged against the goal.
    static void addSpread(std::string what, const std::vector<double> &values, std::string baseline, const Goal &goal,
                          int decimals, const std::string &unit)
    {
        if (values.empty())
            return;
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        Row row{std::move(what), {}, std::move(baseline), goal.text, std::to_string(values.size())};
        const bool allMeet = goal.meets(*high);
        if (!goal.hasBound() || allMeet || !goal.meets(*low)) {
            row.measured = spread(values, decimals, unit);
            if (goal.hasBound())
                row.verdict = allMeet ? "met" : "missed";
        } else {
            row.measured = range(values, decimals, unit) + ", median " + number(median(values), decimals) + unit;
            row.verdict = "unsettled: the range is wider than the margin to the goal";
        }
        add(std::move(row));
    }

    // "1.01-1.10x": the lowest and highest of values, which are not empty.
    static std::string range(const std::vector<double> &values, int decimals, const std::string &unit)
    {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        return number(*low, decimals) + "-" + number(*high, decimals) + unit;
    }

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
