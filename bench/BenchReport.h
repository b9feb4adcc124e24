#pragma once

#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// The summary every bench adds its ratios to, printed once at the end as one table.
class BenchReport
{
public:
    struct Row
    {
        std::string what;
        std::string measured;
        std::string baseline;
        std::string goal;
    };

    static void add(Row row) { rows().push_back(std::move(row)); }

    static std::string ratio(double value)
    {
        std::ostringstream text;
        text << std::fixed << std::setprecision(2) << value << "x";
        return text.str();
    }

    static void print(std::ostream &out)
    {
        out << "\n| what | measured | baseline | goal |\n|---|---|---|---|\n";
        for (const Row &row : rows())
            out << "| " << row.what << " | " << row.measured << " | " << row.baseline << " | " << row.goal << " |\n";
    }

private:
    static std::vector<Row> &rows()
    {
        static std::vector<Row> all;
        return all;
    }
};
