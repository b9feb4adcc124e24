/*
 * Tests the DES-CBC helpers in JoDes. The enciphered content is Base64 text in which "/" is
 * written "@@" and "+" is written "$$". decode_key gives the plain text, or an empty string on any
 * failure: a non-ASCII character, a damaged length, failed padding, or a wrong key. Only the first
 * 8 key bytes count, and a shorter key is filled with zeros. encode_key percent-escapes the text
 * before enciphering, and the escape helpers swap the two written forms in both directions.
 */
#include "core/util/JoDes.h"
#include "support/NamedCases.h"

#include <gtest/gtest.h>

namespace {

// Made with `openssl enc -des-cbc -K <key bytes> -iv <key bytes>`, then "/" written "@@" and
// "+" written "$$".
const QString salary = QString::fromUtf8("<p>基本工资 5000</p>");
// This vector holds one "@@" that stands for "/", so it also covers the unescaping step.
const QString salaryEnciphered = "0pIKSe@@I2yEOhv88laHi0ymSCeNJRRIduPp64EzCaT4=";

} // namespace

struct DecipherCase
{
    std::string name;
    QString content;
    QString key;
    QString plain;
};

void PrintTo(const DecipherCase &c, std::ostream *out)
{
    *out << c.name;
}

class Decipher : public ::testing::TestWithParam<DecipherCase>
{};

TEST_P(Decipher, GivesThePlainTextOrNothing)
{
    // Each failure case expects an empty string, so a half-deciphered result would fail the test.
    EXPECT_EQ(JoDes::decode_key(GetParam().content, GetParam().key), GetParam().plain);
}

// A block that deciphers without valid padding gives nothing: never half-deciphered garbage.
INSTANTIATE_TEST_SUITE_P(
    JoDes, Decipher,
    ::testing::Values(
        DecipherCase{"KnownVector", salaryEnciphered, "12345678", salary},
        DecipherCase{"OnlyTheFirst8KeyBytesCount", salaryEnciphered, "12345678-and-more", salary},
        DecipherCase{"ShortKeyIsZeroFilled", "tdnHxXepTjdWPIbyarMbAQ==", "ab", "hello salary"},
        DecipherCase{"EmptyKeyIs8ZeroBytes", "QEL$$DiJwjMm8C01AojlBqQ==", "", "empty key text"},
        DecipherCase{"LineBreaksAreIgnored", "0pIKSe@@I2yEO\nhv88laHi0ym\r\nSCeNJRRIduPp64EzCaT4=", "12345678", salary},
        DecipherCase{"NonAsciiContentGivesNothing", salaryEnciphered + QString::fromUtf8("é"), "12345678", ""},
        DecipherCase{"FailedPaddingCheckGivesNothing", "KEy47RSpqb4=", "12345678", ""},
        DecipherCase{"WrongKeyGivesNothing", salaryEnciphered, "87654321", ""},
        DecipherCase{"DamagedLengthGivesNothing", "0pIKSe@@I2yEOhv88laHi0ymSCeNJRRIduPp64EzCa", "12345678", ""},
        DecipherCase{"EmptyContentGivesNothing", "", "12345678", ""}),
    NamedCases::ByName());

TEST(JoDes, EncipherRoundTripsAndKeepsEscapes)
{
    // encode_key percent-escapes its input before enciphering, writing a space as %20, "+" as %2B
    // and "/" as %2F. Its output also has "+" and "/" written as "$$" and "@@", so decode_key
    // returns the escaped text.
    EXPECT_EQ(JoDes::decode_key(JoDes::encode_key("salary2026", "k"), "k"), "salary2026");
    // Enciphering escapes first; deciphering does not undo it.
    EXPECT_EQ(JoDes::encode_key("a b+c/d", "12345678"), "$$bfhaSm$$sw1khFgtb9ZCug==");
    EXPECT_EQ(JoDes::decode_key(JoDes::encode_key("a b+c/d", "12345678"), "12345678"), "a%20b%2Bc%2Fd");
    const QString enciphered = JoDes::encode_key(salary, "12345678");
    EXPECT_FALSE(enciphered.contains('+'));
    EXPECT_FALSE(enciphered.contains('/'));
}

TEST(JoDes, SpecialCharactersAreReplacedInOrder)
{
    QString text = "$$@@ab$$$";
    // Pairs are replaced left to right. So "$$$" becomes "+$", because the leftmost pair is taken
    // first and the lone "$" is left as it is.
    JoDes::reformatSpecialCharacters(text);
    EXPECT_EQ(text, "+/ab+$");
    // This turns "+" back into "$$" and "/" into "@@", which rebuilds the original "$$@@ab$$$".
    JoDes::formatSpecialCharacters(text);
    EXPECT_EQ(text, "$$@@ab$$$");
}

TEST(JoDes, Base64DecodingIsLenient)
{
    // Spaces are skipped and the "=" padding may be missing. In "aGVsb", the first four symbols
    // give "hel", and the fifth symbol alone cannot fill a byte. Any non-ASCII character gives an
    // empty result.
    EXPECT_EQ(JoDes::decodeBase64WithString("aGVsbG8="), "hello");
    EXPECT_EQ(JoDes::decodeBase64WithString("aGVs bG8"), "hello");
    EXPECT_EQ(JoDes::decodeBase64WithString("aGVsb"), "hel"); // a lone trailing symbol is dropped
    EXPECT_TRUE(JoDes::decodeBase64WithString(QString::fromUtf8("aGVsbG8é")).isEmpty());
    EXPECT_EQ(JoDes::encodeBase64WithString("hello"), "aGVsbG8=");
}
