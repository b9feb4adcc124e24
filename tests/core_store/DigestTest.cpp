#include "core/util/NSData_md5.h"
#include "core/util/NSString_md5.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(Digest, TextDigestsMatchKnownVectors)
{
    const struct
    {
        QString text;
        const char *digest;
    } cases[] = {
        {QString(), "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {QString::fromUtf8("工资单"), "3f534a0a470643c8157336288890f013"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NSString_md5::md5(c.text), QLatin1String(c.digest)) << c.text.toStdString();
}

TEST(Digest, ByteDigestCoversZeroBytes)
{
    EXPECT_EQ(NSData_md5::md5(QByteArray("\0abc", 4)), "7a3949eab1a4b3609fb05f2699ebeb8f");
    EXPECT_EQ(NSData_md5::md5(QByteArray("\0abd", 4)), "f20fa5bfc9248f656998c54315f59e19");
}

TEST(Digest, ShiftPwdRotatesBothDigests)
{
    const QString transmissionId = "ABCDEFGH20261214093000123";
    const QString shifted = NSString_md5::shiftPwd("123456", transmissionId);
    EXPECT_EQ(shifted, "f919e4a61cf54d3d21b0817ac53949ba59abbe56e057f20f883ee10adcdf6553");
    EXPECT_TRUE(QRegularExpression("\\A[0-9a-f]{64}\\z").match(shifted).hasMatch());
    EXPECT_EQ(shifted.right(6), NSString_md5::md5(transmissionId).left(6));
    EXPECT_NE(NSString_md5::shiftPwd("123456", "ABCDEFGH20261214093000124"), shifted);
}
