// The benches' summary table judges every row alike: ratios and figures of their own (a load in
// milliseconds), against a bound reached ("<=") or to stay below ("<").
#include "BenchReport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The verdict the printed table gives the row named `what`.
std::string verdictOf(const std::string &what)
{
    // The whole table is printed afresh on each call, so the verdict reflects every row added so
    // far.
    std::ostringstream table;
    BenchReport::print(table);
    std::istringstream lines(table.str());
    for (std::string line; std::getline(lines, line);) {
        // A row is found by its first cell: rfind at position 0 is a prefix test on "| what |".
        // The verdict is the text of the last cell, between the last " | " (3 characters) and the
        // closing " |" (2 more). For "| x | met |", that is "met".
        if (line.rfind("| " + what + " |", 0) == 0)
            return line.substr(line.rfind(" | ") + 3, line.size() - line.rfind(" | ") - 5);
    }
    // A missing row yields a visible string that matches no expected verdict, so the mismatch
    // shows the row was not found.
    return "no row";
}

TEST(BenchReport, EveryRowWithABoundGetsItsVerdict)
{
    // Each case names a row, its samples, the goal text and the verdict the table must print. The
    // goal is "< 5 ms" against a sample of exactly 5.0, or "<= 1.3x" against 1.3. "frame rate" has
    // a goal with no bound and must get "-".
    const struct
    {
        const char *what;
        std::vector<double> values;
        const char *goal;
        bool ratios;
        const char *verdict;
    } rows[] = {
        {"load well below", {1.1, 1.4, 1.2}, "< 5 ms", false, "met"},
        {"load reaching the bound",
         {4.2, 5.0, 4.4},
         "< 5 ms",
         false,
         "unsettled: the range is wider than the margin to the goal"},
        {"load at the bound each time", {5.0, 5.0}, "< 5 ms", false, "missed"},
        {"ratio at the bound", {1.1, 1.3}, "<= 1.3x", true, "met"},
        {"ratio across the bound",
         {1.2, 1.35},
         "<= 1.3x",
         true,
         "unsettled: the range is wider than the margin to the goal"},
        {"ratio above", {1.4, 1.5}, "keep <= 1.3x", true, "missed"},
        {"frame rate", {200, 230}, "smooth", false, "-"},
    };
    // All rows are added before any verdict is read.
    for (const auto &row : rows) {
        if (row.ratios)
            BenchReport::addRatios(row.what, row.values, "the baseline", row.goal);
        else
            BenchReport::addFigures(row.what, row.values, "ms", 2, row.goal, "the baseline");
    }
    // Each lookup prints the table again with all seven rows in it.
    for (const auto &row : rows) {
        // Failures inside the loop carry the row's name.
        SCOPED_TRACE(row.what);
        EXPECT_EQ(verdictOf(row.what), row.verdict);
    }
}

TEST(BenchReport, AFigureRowGivesItsMedianRangeAndAlternations)
{
    // Sorted, the samples are 1.10, 1.14 and 1.42. The median is 1.14, the range runs 1.10-1.42,
    // and 3 samples were taken. All of these appear in the expected row with two decimals.
    BenchReport::addFigures("map dataset load", {1.10, 1.42, 1.14}, "ms", 2, "< 5 ms", "the JSON alone");
    std::ostringstream table;
    BenchReport::print(table);
    // The whole row is matched as one string, cell order included. The full table goes into the
    // failure message.
    EXPECT_NE(table.str().find("| map dataset load | 1.14 ms (1.10-1.42 ms) | 3 | the JSON alone | < 5 ms | met |"),
              std::string::npos)
        << table.str();
}

} // namespace
