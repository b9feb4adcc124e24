#include "platform/push/SseEventParser.h"

#include <gtest/gtest.h>

namespace {
struct ParserCase
{
    const char *name;
    QList<QByteArray> pieces;
    QList<QPair<QByteArray, QByteArray>> expected; // type, data
};

void PrintTo(const ParserCase &c, std::ostream *os)
{
    *os << c.name;
}

QList<QByteArray> bytewise(const QByteArray &text)
{
    QList<QByteArray> pieces;
    for (const char c : text)
        pieces.append(QByteArray(1, c));
    return pieces;
}

class SseEventParserCases : public testing::TestWithParam<ParserCase>
{
};

TEST_P(SseEventParserCases, YieldsTheEventsOfTheStream)
{
    SseEventParser parser;
    QList<QPair<QByteArray, QByteArray>> events;
    for (const QByteArray &piece : GetParam().pieces) {
        for (const SseEvent &event : parser.feed(piece))
            events.append({event.type, event.data});
    }
    EXPECT_EQ(events, GetParam().expected);
}

const QByteArray kJson = R"({"aps":{"alert":"新消息","badge":1,"sound":"default"},"extra_key":{"type":3,"msg":{"title":"t"}}})";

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
        ParserCase{"EventTypeLastsForOneEvent", {"event: ping\ndata: a\n\ndata: b\n\n"},
                   {{"ping", "a"}, {"message", "b"}}},
        ParserCase{"IdRetryAndUnknownFieldsIgnored", {"id: 7\nretry: 10\nfoo: bar\ndata: z\n\n"}, {{"message", "z"}}},
        ParserCase{"BlankLinesWithoutDataSendNothing", {"\n\nevent: ping\n\n"}, {}},
        ParserCase{"UnfinishedEventWaits", {"data: x\n"}, {}}),
    [](const testing::TestParamInfo<ParserCase> &info) { return std::string(info.param.name); });

TEST(SseEventParser, ResetDropsAHalfReceivedEvent)
{
    SseEventParser parser;
    parser.feed("data: lost\n");
    parser.reset();
    const QList<SseEvent> events = parser.feed("data: kept\n\n");
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.first().data, "kept");
}
} // namespace
