/*
 * Tests the five-star rating bar. It checks how a touch position becomes a rating, which stars a
 * rating lights, how server scores map to ratings and back, the change signal, the disabled state,
 * and how star images are fitted to their slots. render and slot cut a grab of the bar into five
 * equal parts, so each star can be compared pixel for pixel with the all-lit and none-lit
 * pictures.
 */
#include "support/UiTest.h"

#include "core/ui/TTRatingbar.h"

#include <QImage>

namespace {

QImage render(TTRatingbar &bar)
{
    // Converts every grab to one pixel format, so images compare equal whenever their pixels
    // match.
    return bar.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// One fifth of the width. On a 100-wide bar each slot is 20 pixels, with index i starting at x =
// 20 * i.
QImage slot(const QImage &image, int index)
{
    const int width = image.width() / 5;
    return image.copy(index * width, 0, width, image.height());
}

} // namespace

TEST(TTRatingbar, TouchEndingAtXGivesTheRating)
{
    const struct
    {
        int x;
        unsigned rating;
    } cases[] = {
        {0, 1},
        {-10, 1},
        {1, 2},
        {20, 2},
        {21, 3},
        {45, 4},
        {80, 5},
        {99, 6},
        {100, 6},
        // Past the right edge still counts as the fifth star.
        {101, 6},
        {250, 6},
    };
    // The bar is 100 wide, so each star is 20 wide. Every case fits ceil(x / 20) + 1 kept between
    // 1 and 6: x 45 gives 3 + 1 = 4, x 20 gives 2, x 21 gives 3, and x 0 or less gives 1.
    TTRatingbar bar(QRect(0, 0, 100, 20));
    bar.show();
    for (const auto &c : cases) {
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(c.x, 10));
        EXPECT_EQ(bar.rating(), c.rating) << c.x;
        // Rating times 20 is the score sent, so it must stay at or below 120, the score of the top
        // rating.
        EXPECT_LE(bar.rating() * 20, 120u) << c.x;
    }
}

TEST(TTRatingbar, RatingLightsOneStarLessThanItsValue)
{
    TTRatingbar bar(QRect(0, 0, 100, 20));
    // Ratings 6 and 0 give the reference pictures with every star lit and with none lit. The
    // ASSERT makes sure they differ, or the comparisons below would prove nothing.
    bar.setRating(6);
    const QImage allLit = render(bar);
    bar.setRating(0);
    const QImage noneLit = render(bar);
    ASSERT_NE(slot(allLit, 0), slot(noneLit, 0));

    for (unsigned rating : {0u, 1u, 2u, 4u, 6u, 9u}) {
        bar.setRating(rating);
        const QImage shown = render(bar);
        for (int i = 0; i < 5; ++i) {
            // Star i is lit when i + 1 < rating. So rating 2 lights one star, 6 and 9 light all
            // five, and 0 or 1 light none.
            const bool lit = unsigned(i + 1) < rating;
            EXPECT_EQ(slot(shown, i), slot(lit ? allLit : noneLit, i)) << "rating " << rating << " star " << i;
            // litStars must agree with the picture for each star.
            EXPECT_EQ(i < bar.litStars(), lit) << "rating " << rating << " star " << i;
        }
    }
}

TEST(TTRatingbar, ScoresShowAsTheStarsThatWereSent)
{
    const struct
    {
        const char *score;
        unsigned rating;
    } shown[] = {
        {"70", 4},
        {"9", 0},
        {"85", 4},
        {"90", 5},
        {"110", 6},
        {"10", 1},
        {"29", 1},
        {"30", 2},
        {"120", 6},
        {"0", 0},
        {"", 0},
        {"-5", 0},
        {"abc", 0},
        // A score is read as its leading whole number, as every number from the server is.
        {"85.5", 4},
        {"95.0", 5},
        {"85分", 4},
        {"+70", 4},
        {" 30", 2},
        {"99999999999999999999", 6},
        {"9223372036854775807", 6},
    };
    // The table fits (n + 10) / 20 in whole numbers, capped at 6, where n is the leading whole
    // number read from the score. For example, 70 gives 80 / 20 = 4 and 29 gives 39 / 20 = 1.
    // Negative, empty and unreadable scores give 0, and numbers too big for 64 bits still give 6.
    for (const auto &c : shown)
        EXPECT_EQ(TTRatingbar::ratingForScore(QString::fromUtf8(c.score)), c.rating) << c.score;

    const struct
    {
        unsigned rating;
        std::optional<unsigned> score;
    } sent[] = {{0, std::nullopt}, {1, std::nullopt}, {2, 40}, {4, 80}, {6, 120}, {9, 120}};
    // The other way, a rating is sent as rating times 20, capped at 120. Ratings 0 and 1, which
    // light no star, send no score.
    for (const auto &c : sent)
        EXPECT_EQ(TTRatingbar::scoreForRating(c.rating), c.score) << c.rating;

    // Whatever the user lit comes back lit the same.
    for (unsigned rating = 2; rating <= 6; ++rating)
        EXPECT_EQ(TTRatingbar::ratingForScore(QString::number(*TTRatingbar::scoreForRating(rating))), rating);
}

TEST(TTRatingbar, TellsWhenItsRatingChanges)
{
    TTRatingbar bar(QRect(0, 0, 100, 20));
    bar.show();
    QList<unsigned> heard;
    QObject::connect(&bar, &TTRatingbar::ratingChanged, [&](unsigned rating) { heard.append(rating); });
    // x 45 and x 50 both give 4, so the second click sends nothing, and setRating(2) sends 2. The
    // signal fires on a change whether it comes from touch or from code.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(45, 10));
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(50, 10));
    bar.setRating(2);
    EXPECT_EQ(heard, (QList<unsigned>{4, 2}));
}

TEST(TTRatingbar, SwitchedOffBarKeepsItsRating)
{
    TTRatingbar bar(QRect(0, 0, 100, 20));
    bar.setRating(3);
    bar.setEnabled(false);
    bar.show();
    // A click at x 90 would give 6 on an enabled bar. Here the rating set in code, 3, stays.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(90, 10));
    EXPECT_EQ(bar.rating(), 3u);
}

TEST(TTRatingbar, StarsAreScaledToTheirSlotKeepingTheirShape)
{
    const struct
    {
        QSize image;
        QSizeF slot;
        QSizeF result;
    } cases[] = {
        {{40, 20}, {20, 20}, {20, 10}},
        {{20, 40}, {20, 20}, {10, 20}},
        {{20, 20}, {30, 20}, {30, 20}},
    };
    // A picture whose shape differs from the slot's is shrunk to fit with its ratio kept: 40 by 20
    // into 20 by 20 gives 20 by 10. A square picture in a 30 by 20 slot comes back at the slot's
    // size. Sizes are compared in device-independent units, so any device pixel ratio on the
    // result is accounted for.
    for (const auto &c : cases) {
        QPixmap image(c.image);
        image.fill(Qt::red);
        const QPixmap scaled = TTRatingbar::scaleImage_toSize(image, c.slot);
        EXPECT_EQ(scaled.deviceIndependentSize(), c.result);
    }
}
