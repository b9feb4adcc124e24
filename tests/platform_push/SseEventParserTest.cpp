/*
 * Tests SseEventParser as a stream parser: text goes in piece by piece, and the test collects the
 * (type, data) pairs it hands to a sink. One parameterised suite covers line endings, comments,
 * fields and input split at any byte. A second checks that what the parser holds has a bound, and
 * that past it the parser stops and overflowed() turns true. Two plain tests cover reset() and a
 * sink that returns false to stop delivery.
 */
#include "platform/push/SseEventParser.h"
#include "support/NamedCases.h"

#include <QList>
#include <gtest/gtest.h>

namespace {
struct ParserCase
{
    const char *name;
    QList<QByteArray> pieces;
    QList<QPair<QByteArray, QByteArray>> expected; // type, data
};

// Lets gtest print a case as its name alone instead of dumping its byte lists.
void PrintTo(const ParserCase &c, std::ostream *os)
{
    *os << c.name;
}

// Splits text into one-byte pieces, so every boundary falls between two feed calls. This includes
// the point inside a \r\n pair and the points inside a multi-byte character of kJson.
QList<QByteArray> bytewise(const QByteArray &text)
{
    QList<QByteArray> pieces;
    for (const char c : text)
        pieces.append(QByteArray(1, c));
    return pieces;
}

// The events a piece completes, in order.
QList<SseEvent> feed(SseEventParser &parser, const QByteArray &piece)
{
    QList<SseEvent> events;
    // The sink returns true so that later events in the same piece still arrive;
    // StopsWhereTheSinkSaysSo shows false stopping them.
    parser.feed(piece, [&](const SseEvent &event) {
        events.append(event);
        return true;
    });
    return events;
}

class SseEventParserCases : public testing::TestWithParam<ParserCase>
{};

TEST_P(SseEventParserCases, YieldsTheEventsOfTheStream)
{
    SseEventParser parser;
    QList<QPair<QByteArray, QByteArray>> events;
    // Events from all pieces go into one ordered list, so a stream split over pieces compares to
    // the same expected list as the whole stream.
    for (const QByteArray &piece : GetParam().pieces) {
        for (const SseEvent &event : feed(parser, piece))
            events.append({event.type, event.data});
    }
    EXPECT_EQ(events, GetParam().expected);
}

const QByteArray kJson =
    R"({"aps":{"alert":"新消息","badge":1,"sound":"default"},"extra_key":{"type":3,"msg":{"title":"t"}}})";

// An event with no event: line has type "message", and an event: line sets the type for one event
// only. A bare \r ends a line just as \n does, and a \r at the end of one piece followed by \n at
// the start of the next counts as one line end. Only one space after the colon is dropped, and
// blank lines with no data line send nothing.
INSTANTIATE_TEST_SUITE_P(
    Stream, SseEventParserCases,
    testing::Values(
        ParserCase{"OneJsonEvent", {"data: " + kJson + "\n\n"}, {{"message", kJson}}},
        ParserCase{"MultiLineData", {"data: {\"a\":\ndata: 1}\n\n"}, {{"message", "{\"a\":\n1}"}}},
        ParserCase{"CommentsAreKeepAlives", {": keep-alive\n\n:\ndata: x\n: again\n\n"}, {{"message", "x"}}},
        ParserCase{"CrLfSplitBetweenPieces", {"data: x\r", "\n\r", "\n"}, {{"message", "x"}}},
        ParserCase{"LoneCarriageReturns", {"data: x\rdata: y\r\r"}, {{"message", "x\ny"}}},
        ParserCase{"OneByteAtATime", bytewise("data: " + kJson + "\r\n\r\n"), {{"message", kJson}}},
        ParserCase{"OnlyOneLeadingSpaceIsDropped", {"data:x\n\ndata:  y\n\n"}, {{"message", "x"}, {"message", " y"}}},
        ParserCase{
            "EventTypeLastsForOneEvent", {"event: ping\ndata: a\n\ndata: b\n\n"}, {{"ping", "a"}, {"message", "b"}}},
        ParserCase{"IdRetryAndUnknownFieldsIgnored", {"id: 7\nretry: 10\nfoo: bar\ndata: z\n\n"}, {{"message", "z"}}},
        ParserCase{"BlankLinesWithoutDataSendNothing", {"\n\nevent: ping\n\n"}, {}},
        ParserCase{"UnfinishedEventWaits", {"data: x\n"}, {}}),
    NamedCases::ByName());

struct BoundCase
{
    const char *name;
    QList<QByteArray> pieces;
    bool overflows;
    // Counts events over all pieces; once the parser has stopped, only those handed on before the
    // stop.
    qsizetype delivered; // events passed on before the parser stopped, or in all
};

void PrintTo(const BoundCase &c, std::ostream *os)
{
    *os << c.name;
}

class SseEventParserBound : public testing::TestWithParam<BoundCase>
{};

// What the parser holds stays under its bound whatever the server sends: past it, it stops.
TEST_P(SseEventParserBound, StopsOnceAnEventOutgrowsIt)
{
    SseEventParser parser;
    qsizetype delivered = 0;
    // Pieces are still fed after an overflow, so NothingAfterTheOverflow can show that they yield
    // nothing.
    for (const QByteArray &piece : GetParam().pieces)
        delivered += feed(parser, piece).size();
    EXPECT_EQ(parser.overflowed(), GetParam().overflows);
    EXPECT_EQ(delivered, GetParam().delivered);
}

constexpr qsizetype kBound = SseEventParser::kMaxEventBytes;

QList<QByteArray> repeated(const QByteArray &piece, qsizetype times)
{
    return QList<QByteArray>(times, piece);
}

INSTANTIATE_TEST_SUITE_P(
    Stream, SseEventParserBound,
    testing::Values(
        // "data: " and the text make the line; the line is the event's size while it is read.
        BoundCase{"EventJustWithinTheBound", {"data: " + QByteArray(kBound - 6, 'x') + "\n\n"}, false, 1},
        BoundCase{"EventJustOverTheBound", {"data: " + QByteArray(kBound - 5, 'x') + "\n\n"}, true, 0},
        BoundCase{"EndlessLine", repeated(QByteArray(64 * 1024, 'x'), 32), true, 0},
        BoundCase{"EndlessDataLineAfterAnEvent", {"data: first\n\ndata: " + QByteArray(kBound, 'x')}, true, 1},
        BoundCase{"ManyShortLinesOfOneEvent", repeated("data: " + QByteArray(1000, 'x') + "\n", 2000), true, 0},
        BoundCase{"TypeCountsTowardTheBound",
                  {"event: " + QByteArray(kBound / 2, 't') + "\ndata: " + QByteArray(kBound / 2, 'x') + "\n\n"},
                  true,
                  0},
        BoundCase{"KeepAlivesDoNotAddUp", repeated(": " + QByteArray(1000, 'k') + "\n", 2000), false, 0},
        BoundCase{"NothingAfterTheOverflow", {"data: " + QByteArray(kBound, 'x'), "\n\ndata: later\n\n"}, true, 0}),
    NamedCases::ByName());

TEST(SseEventParser, ResetDropsAHalfReceivedEventAndAnOverflow)
{
    SseEventParser parser;
    // A data line of kBound bytes with no line end is enough to overflow.
    feed(parser, "data: " + QByteArray(SseEventParser::kMaxEventBytes, 'x'));
    ASSERT_TRUE(parser.overflowed());
    parser.reset();
    EXPECT_FALSE(parser.overflowed());
    // The second reset() must throw away this half-received event, or "lost" would join "kept" as
    // a second data line.
    feed(parser, "data: lost\n");
    parser.reset();
    const QList<SseEvent> events = feed(parser, "data: kept\n\n");
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().data, "kept");
}
TEST(SseEventParser, StopsWhereTheSinkSaysSo)
{
    SseEventParser parser;
    QList<QByteArray> heard;
    parser.feed("data: first\n\ndata: second\n\n", [&](const SseEvent &event) {
        heard.append(event.data);
        // Returning false after the first event keeps the second, already in the same piece, from
        // reaching the sink.
        return false;
    });
    EXPECT_EQ(heard, QList<QByteArray>{"first"});
}
} // namespace
