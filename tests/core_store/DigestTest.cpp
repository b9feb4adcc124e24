/*
 * Checks the hex digest helpers. NSString_md5::md5 digests text as UTF-8 and returns lowercase
 * hex, and NSData_md5::md5 digests raw bytes by their length. shiftPwd combines a password with a
 * transmission id into a 64-digit hex string.
 */
#include "core/util/NSData_md5.h"
#include "core/util/NSString_md5.h"
#include "support/NamedCases.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

struct DigestCase
{
    std::string name;
    QString text;
    const char *digest;
};

void PrintTo(const DigestCase &c, std::ostream *out)
{
    *out << c.name;
}

class TextDigest : public ::testing::TestWithParam<DigestCase>
{};

TEST_P(TextDigest, MatchesTheKnownVector)
{
    // The Chinese case only matches if the text is encoded as UTF-8 before digesting.
    EXPECT_EQ(NSString_md5::md5(GetParam().text), QLatin1String(GetParam().digest));
}

INSTANTIATE_TEST_SUITE_P(Digest, TextDigest,
                         ::testing::Values(DigestCase{"NullText", QString(), "d41d8cd98f00b204e9800998ecf8427e"},
                                           DigestCase{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
                                           DigestCase{"Sentence", "The quick brown fox jumps over the lazy dog",
                                                      "9e107d9d372bb6826bd81d3542a419d6"},
                                           DigestCase{"ChineseAsUtf8", QString::fromUtf8("工资单"),
                                                      "3f534a0a470643c8157336288890f013"}),
                         NamedCases::ByName());

TEST(Digest, ByteDigestCoversZeroBytes)
{
    // Both inputs start with a zero byte and differ only in their last byte. Their different
    // digests show that the data is read by its length, not up to the first zero.
    EXPECT_EQ(NSData_md5::md5(QByteArray("\0abc", 4)), "7a3949eab1a4b3609fb05f2699ebeb8f");
    EXPECT_EQ(NSData_md5::md5(QByteArray("\0abd", 4)), "f20fa5bfc9248f656998c54315f59e19");
}

TEST(Digest, ShiftPwdRotatesBothDigests)
{
    const QString transmissionId = "ABCDEFGH20261214093000123";
    const QString shifted = NSString_md5::shiftPwd("123456", transmissionId);
    // The result ends with the first six digits of the id's digest, and it changes when only the
    // id's last character changes.
    EXPECT_EQ(shifted, "f919e4a61cf54d3d21b0817ac53949ba59abbe56e057f20f883ee10adcdf6553");
    EXPECT_TRUE(QRegularExpression("\\A[0-9a-f]{64}\\z").match(shifted).hasMatch());
    EXPECT_EQ(shifted.right(6), NSString_md5::md5(transmissionId).left(6));
    EXPECT_NE(NSString_md5::shiftPwd("123456", "ABCDEFGH20261214093000124"), shifted);
}
