#include "core/util/JoDes.h"

#include <gtest/gtest.h>

namespace {

// Made with `openssl enc -des-cbc -K <key bytes> -iv <key bytes>`, then "/" written "@@" and
// "+" written "$$".
const QString salary = QString::fromUtf8("<p>基本工资 5000</p>");
const QString salaryEnciphered = "0pIKSe@@I2yEOhv88laHi0ymSCeNJRRIduPp64EzCaT4=";

} // namespace

TEST(JoDes, DecipherCases)
{
    const struct
    {
        const char *what;
        QString content;
        QString key;
        QString plain;
    } cases[] = {
        {"known vector", salaryEnciphered, "12345678", salary},
        {"only the first 8 key bytes count", salaryEnciphered, "12345678-and-more", salary},
        {"short key is zero-filled", "tdnHxXepTjdWPIbyarMbAQ==", "ab", "hello salary"},
        {"empty key is 8 zero bytes", "QEL$$DiJwjMm8C01AojlBqQ==", "", "empty key text"},
        {"line breaks are ignored", "0pIKSe@@I2yEO\nhv88laHi0ym\r\nSCeNJRRIduPp64EzCaT4=", "12345678", salary},
        {"non-ASCII content gives nothing", salaryEnciphered + QString::fromUtf8("é"), "12345678", ""},
        // A block that deciphers without valid padding: never half-deciphered garbage.
        {"failed padding check gives nothing", "KEy47RSpqb4=", "12345678", ""},
        {"wrong key gives nothing", salaryEnciphered, "87654321", ""},
        {"damaged length gives nothing", "0pIKSe@@I2yEOhv88laHi0ymSCeNJRRIduPp64EzCa", "12345678", ""},
        {"empty content gives nothing", "", "12345678", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JoDes::decode_key(c.content, c.key), c.plain) << c.what;
}

TEST(JoDes, EncipherRoundTripsAndKeepsEscapes)
{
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
    JoDes::reformatSpecialCharacters(text);
    EXPECT_EQ(text, "+/ab+$");
    JoDes::formatSpecialCharacters(text);
    EXPECT_EQ(text, "$$@@ab$$$");
}

TEST(JoDes, Base64DecodingIsLenient)
{
    EXPECT_EQ(JoDes::decodeBase64WithString("aGVsbG8="), "hello");
    EXPECT_EQ(JoDes::decodeBase64WithString("aGVs bG8"), "hello");
    EXPECT_EQ(JoDes::decodeBase64WithString("aGVsb"), "hel"); // a lone trailing symbol is dropped
    EXPECT_TRUE(JoDes::decodeBase64WithString(QString::fromUtf8("aGVsbG8é")).isEmpty());
    EXPECT_EQ(JoDes::encodeBase64WithString("hello"), "aGVsbG8=");
}
