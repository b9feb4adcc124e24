#pragma once

#include <QSet>

class TableViewCell;

// The first rows of a list slide in from the left and fade in, one after another, the first
// time each is shown; later rows and rows shown again appear as they are.
class RowEntryAnimation
{
public:
    static constexpr int kAnimatedRows = 10;
    static constexpr double kEntrySeconds = 0.25;

    explicit RowEntryAnimation(double staggerSeconds) : m_staggerSeconds(staggerSeconds) {}

    // For a table's willDisplayCell.
    void willDisplay(TableViewCell *cell, int row);

private:
    double m_staggerSeconds;
    QSet<int> m_shownRows;
};
