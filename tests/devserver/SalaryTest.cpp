// Salary: the second password behind an SMS check, and statements enciphered with it.

#include "ServerSuite.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <memory>

namespace {

// Deciphers the way the app does, written here apart from the server's own code.
QString decipher(QString content, const QByteArray &key)
{
    // The content carries "$$" and "@@" where Base64 has '+' and '/', so they are swapped back
    // before decoding.
    content.replace("$$", "+").replace("@@", "/");
    const QByteArray cipher = QByteArray::fromBase64(content.toLatin1());
    // DES lives in OpenSSL 3's legacy provider, and loading any provider explicitly stops the
    // default one from loading implicitly, so both are loaded.
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");
    std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> des(EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr),
                                                                EVP_CIPHER_free);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // DES takes exactly 8 key bytes: a longer key is cut to its first 8, a shorter one padded with
    // zero bytes.
    QByteArray k = key.left(8);
    k.append(QByteArray(8 - k.size(), '\0'));
    // The same 8 bytes serve as both key and IV.
    const auto *kb = reinterpret_cast<const unsigned char *>(k.constData());
    // Input size plus one block leaves room for what Update and Final write together.
    QByteArray plain(cipher.size() + 8, '\0');
    int n = 0;
    int tail = 0;
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    // Any failure, including a padding check in Final that fails under a wrong key, returns an
    // empty string, which the wrong-key check below relies on.
    if (!des || !EVP_DecryptInit_ex(ctx.get(), des.get(), nullptr, kb, kb)
        || !EVP_DecryptUpdate(ctx.get(), out, &n, reinterpret_cast<const unsigned char *>(cipher.constData()),
                              int(cipher.size()))
        || !EVP_DecryptFinal_ex(ctx.get(), out + n, &tail))
        return {};
    // n + tail is the plaintext length with the padding already removed.
    return QString::fromUtf8(plain.left(n + tail));
}

class SalaryTest : public ServerSuite
{
protected:
    // Advances the clock a minute first so the code request is not held back by the send limit,
    // reads the code the server recorded for phone, and trades it for lv2Pwd.
    static QString secondPassword(ApiClient &client, const QString &phone)
    {
        EXPECT_TRUE(server->advanceClock(60)); // a phone gets one code a minute
        client.call("mc.comm.checkcode.get", {{"type", "CC_GETLV2KEY"}, {"mobilePhone", phone}});
        const QString sms = server->smsCode(phone, "CC_GETLV2KEY");
        return retData(client.call("mc.salary.getPwd", {{"checkcode", sms}}))["lv2Pwd"].toString();
    }
};

} // namespace

TEST_F(SalaryTest, SecondPasswordNeedsTheUsersOwnCode)
{
    ApiClient client = signedIn(salaryPhone);
    // A code the server never sent is refused with 0103.
    EXPECT_EQ(code(client.call("mc.salary.getPwd", {{"checkcode", "123456"}})), "0103");
    EXPECT_EQ(secondPassword(client, salaryPhone), "88888888");

    // A user without one gets a new 8-digit password, the same one next time.
    ApiClient other = signedIn(staffPhone);
    // staffPhone gets a password issued on first request; asking again must return the same 8
    // characters rather than a new one.
    const QString issued = secondPassword(other, staffPhone);
    EXPECT_EQ(issued.size(), 8);
    EXPECT_EQ(secondPassword(other, staffPhone), issued);
}

TEST_F(SalaryTest, StatementsComeEncipheredForTheirOwnerOnly)
{
    ApiClient client = signedIn(salaryPhone);
    // A staff number other than the user's own is refused with 0401.
    EXPECT_EQ(code(client.call("mc.salary.get", {{"key", "S0001"}})), "0401");

    // Each call delivers the next undelivered statement, oldest month first, each still marked
    // new.
    const char *months[] = {"2026年9月", "2026年10月", "2026年11月"};
    for (const char *month : months) {
        const QJsonObject reply = client.call("mc.salary.get", {{"key", "S0003"}});
        ASSERT_EQ(code(reply), "0000");
        const QJsonObject statement = retData(reply);
        EXPECT_EQ(statement["staffNo"].toString(), "S0003");
        EXPECT_EQ(statement["isNew"].toString(), "1");
        EXPECT_EQ(statement["pushTime"].toString().size(), 14);
        const QString content = statement["content"].toString();
        // The '+' and '/' of Base64 must not appear, having been replaced in the text.
        EXPECT_FALSE(content.contains('+') || content.contains('/'));
        const QString html = decipher(content, "88888888");
        EXPECT_TRUE(html.contains(QString::fromUtf8(month))) << month;
        EXPECT_TRUE(html.startsWith("<html"));
        // Only the first 8 bytes of the key count.
        EXPECT_EQ(decipher(content, "88888888-and-more"), html);
        // A wrong key must fail to decipher rather than yield other text.
        EXPECT_TRUE(decipher(content, "12345678").isEmpty());
    }
    // All delivered: the newest comes again, no longer new.
    const QJsonObject again = retData(client.call("mc.salary.get", {{"key", "S0003"}}));
    // With all three delivered, the same newest statement comes back with isNew "0".
    EXPECT_EQ(again["isNew"].toString(), "0");
    EXPECT_TRUE(decipher(again["content"].toString(), "88888888").contains(QString::fromUtf8("2026年11月")));

    // fifthPhone asking for S0005 is refused with a code of its own, 0402, not 0401.
    EXPECT_EQ(code(signedIn(fifthPhone).call("mc.salary.get", {{"key", "S0005"}})), "0402");
}
