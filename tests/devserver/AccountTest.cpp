// Sign-in, devices, check codes, password reset, binding, profile and avatar.

#include "ServerSuite.h"
#include "Uploads.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Uses the server and the demo phone numbers provided by ServerSuite; the fixture adds nothing of
// its own.
class AccountTest : public ServerSuite
{};

// Reads one field of the user object inside a reply's returned data as a string. A missing field
// gives an empty string.
QString userField(const QJsonObject &reply, const char *name)
{
    return retData(reply)["mcUser"].toObject()[QLatin1String(name)].toString();
}

} // namespace

TEST_F(AccountTest, LoginChecksThePasswordHashedWithThisCallsTransmissionId)
{
    ApiClient client(*server);
    const QJsonObject good = client.login(staffPhone);
    ASSERT_EQ(code(good), "0000");
    // A successful login leaves a 32-character sign on the client, which later calls carry.
    EXPECT_EQ(client.sign.size(), 32);
    EXPECT_EQ(userField(good, "mobilePhone"), staffPhone);
    EXPECT_EQ(userField(good, "isFirstLogin"), "0");
    EXPECT_EQ(retData(good)["needCheckcode"].toString(), "0");

    // A wrong password and an unknown number give the same 0102, so the reply does not reveal
    // which one was wrong.
    EXPECT_EQ(code(ApiClient(*server).login(staffPhone, "654321")), "0102");
    EXPECT_EQ(code(ApiClient(*server).login("13899999999")), "0102");
    // A staff number is a login name too.
    EXPECT_EQ(code(ApiClient(*server).login("S0001")), "0000");

    // The right hash for another transmission id does not pass.
    const QString stale = DevServerProcess::passwordField("123456", "DEVTEST1"
                                                                    "20260101000000000");
    // Sent as a plain field through call(), which goes out under its own transmission id rather
    // than the one the hash was made with.
    const QJsonObject replayed = client.call("mc.user.login", {{"loginName", staffPhone}, {"password", stale}});
    EXPECT_EQ(code(replayed), "0102");
}

TEST_F(AccountTest, AnotherDeviceNeedsAChangeDeviceCode)
{
    ASSERT_EQ(code(ApiClient(*server, "HOME0001").login(fifthPhone)), "0000"); // first device is trusted
    // A second device id for the same phone.
    ApiClient phone(*server, "NEWDEV01");
    const QJsonObject asked = phone.login(fifthPhone);
    // 0101 asks for a check code, and no sign is given until the code is passed.
    EXPECT_EQ(code(asked), "0101");
    EXPECT_EQ(retData(asked)["needCheckcode"].toString(), "1");
    EXPECT_TRUE(phone.sign.isEmpty());

    // A code that was never issued gives 0103, the bad-code reply.
    EXPECT_EQ(code(phone.login(fifthPhone, "123456", "000000")), "0103");
    ASSERT_EQ(code(phone.call("mc.comm.checkcode.get", {{"type", "CC_CHANGEDEVICE"}, {"mobilePhone", fifthPhone}})),
              "0000");
    // Reads the code the server would have texted, so the test can type it in.
    const QString sms = server->smsCode(fifthPhone, "CC_CHANGEDEVICE");
    EXPECT_TRUE(QRegularExpression("^\\d{6}$").match(sms).hasMatch());
    EXPECT_EQ(code(phone.login(fifthPhone, "123456", sms)), "0000");
    // The new device is now the trusted one, the old one has to verify.
    EXPECT_EQ(code(ApiClient(*server, "NEWDEV01").login(fifthPhone)), "0000");
    EXPECT_EQ(code(ApiClient(*server, "HOME0001").login(fifthPhone)), "0101");
}

TEST_F(AccountTest, CheckCodeRequestsAreChecked)
{
    ApiClient anonymous(*server);
    struct Case
    {
        const char *type;
        QString phone;
        const char *expected;
    };
    // Forgot-password for an unknown phone gives 0104. A ten-digit number or an unknown type gives
    // 9004, the bad-parameter reply.
    const Case cases[] = {
        {"CC_FORGETPWD", staffPhone, "0000"},
        {"CC_FORGETPWD", "13899999999", "0104"},
        {"CC_CHANGEDEVICE", "1380000000", "9004"},
        {"CC_SOMETHING", staffPhone, "9004"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(code(anonymous.call("mc.comm.checkcode.get", {{"type", c.type}, {"mobilePhone", c.phone}})),
                  c.expected)
            << c.type << " " << c.phone.toStdString();

    ApiClient client = signedIn(staffPhone);
    // staffPhone was sent a code in the table above, so the clock is moved a minute on before it
    // asks again.
    ASSERT_TRUE(server->advanceClock(60)); // a phone gets one code a minute
    // A level-two key code for another account's phone is refused with 9004, while the signed-in
    // user's own phone gets one.
    EXPECT_EQ(code(client.call("mc.comm.checkcode.get", {{"type", "CC_GETLV2KEY"}, {"mobilePhone", salaryPhone}})),
              "9004");
    EXPECT_EQ(code(client.call("mc.comm.checkcode.get", {{"type", "CC_GETLV2KEY"}, {"mobilePhone", staffPhone}})),
              "0000");
    // Binding a number another account holds is refused before any code is sent.
    EXPECT_EQ(code(client.call("mc.comm.checkcode.get", {{"type", "CC_CHANGEBIND"}, {"mobilePhone", salaryPhone}})),
              "0105");
    // Nothing is stored for that phone and type, so no code went out.
    EXPECT_TRUE(server->smsCode(salaryPhone, "CC_CHANGEBIND").isEmpty());
}

TEST_F(AccountTest, ForgotPasswordStoresTheNewPasswordAndSpendsTheCode)
{
    const QString phone = fourthPhone;
    ApiClient client(*server);
    ASSERT_EQ(code(client.call("mc.comm.checkcode.get", {{"type", "CC_FORGETPWD"}, {"mobilePhone", phone}})), "0000");
    const QString sms = server->smsCode(phone, "CC_FORGETPWD");
    const ApiClient::Fields own{
        {"mobilePhone", phone}, {"loginName", phone}, {"checkcode", sms}, {"clientType", "staff"}};

    // A wrong code gives 0103, and the real code still works on the call after next.
    EXPECT_EQ(code(client.callWithPasswords("mc.user.forgotPassword",
                                            {{"mobilePhone", phone}, {"loginName", phone}, {"checkcode", "111111"}},
                                            {{"newPassword", "new+pass"}})),
              "0103");
    // A new password sent as a plain field rather than through callWithPasswords is refused with
    // 9004.
    EXPECT_EQ(code(client.call("mc.user.forgotPassword", own + ApiClient::Fields{{"newPassword", "plain"}})), "9004");
    ASSERT_EQ(code(client.callWithPasswords("mc.user.forgotPassword", own, {{"newPassword", "new+pass"}})), "0000");
    // After a successful reset the code is spent, so using it again gives 0103.
    EXPECT_EQ(code(client.callWithPasswords("mc.user.forgotPassword", own, {{"newPassword", "again"}})), "0103");

    EXPECT_EQ(code(ApiClient(*server).login(phone, "123456")), "0102");
    EXPECT_EQ(code(ApiClient(*server).login(phone, "new+pass")), "0000");
}

TEST_F(AccountTest, ChangeBindOnFirstLoginBindsThePhoneAndEndsTheFirstLogin)
{
    ApiClient client(*server);
    ASSERT_EQ(userField(client.login(firstLoginPhone), "isFirstLogin"), "1");
    // bindOrder is "0" for an account that has not bound yet.
    EXPECT_EQ(retData(client.call("mc.activity.bindOrder"))["bindOrder"].toString(), "0");

    const QString newPhone = QStringLiteral("13800000022");
    ASSERT_EQ(code(client.call("mc.comm.checkcode.get", {{"type", "CC_CHANGEBIND"}, {"mobilePhone", newPhone}})),
              "0000");
    const QString sms = server->smsCode(newPhone, "CC_CHANGEBIND");
    const ApiClient::Fields own{
        {"needCode", "1"}, {"checkcode", sms}, {"newBindPhone", newPhone}, {"newBindEmail", ""}, {"clientType", ""}};
    // A wrong old password on changeBind gives its own 0106, not the login's 0102.
    EXPECT_EQ(code(client.callWithPasswords("mc.user.changeBind", own,
                                            {{"oldPassword", "wrong"}, {"newPassword", "secret1"}})),
              "0106");
    ASSERT_EQ(code(client.callWithPasswords("mc.user.changeBind", own,
                                            {{"oldPassword", "123456"}, {"newPassword", "secret1"}})),
              "0000");

    // After the bind, the account signs in with the new phone and password and is no longer on
    // first login. The old phone no longer signs in.
    ApiClient again(*server);
    const QJsonObject login = again.login(newPhone, "secret1");
    ASSERT_EQ(code(login), "0000");
    EXPECT_EQ(userField(login, "isFirstLogin"), "0");
    EXPECT_EQ(code(ApiClient(*server).login(firstLoginPhone, "123456")), "0102");
    // Third to bind among the demo staff: a winner.
    const QJsonObject rank = retData(again.call("mc.activity.bindOrder"));
    EXPECT_EQ(rank["bindOrder"].toString(), "3");
    EXPECT_EQ(rank["doWin"].toString(), "1");
}

TEST_F(AccountTest, EnrichInfoUpdatesGivenFieldsAndKeepsEmptyOnes)
{
    ApiClient client = signedIn(salaryPhone);
    const QJsonObject reply =
        client.call("mc.user.enrichInfo",
                    {{"nickName", "小王"}, {"email", ""}, {"city", "杭州"}, {"birthday", "19910102"}, {"sex", "0"}});
    ASSERT_EQ(code(reply), "0000");
    EXPECT_EQ(userField(reply, "nickName"), "小王");
    EXPECT_EQ(userField(reply, "city"), "杭州");
    EXPECT_EQ(userField(reply, "birthday"), "19910102");
    // email was sent empty and keeps its stored value.
    EXPECT_EQ(userField(reply, "email"), "wangfang@example.com");
    // A dashed birthday is refused with 9004; the accepted form above is eight digits.
    EXPECT_EQ(code(client.call("mc.user.enrichInfo", {{"birthday", "1991-01-02"}})), "9004");
}

TEST_F(AccountTest, UploadedPictureBecomesTheAvatar)
{
    ApiClient client = signedIn(staffPhone);
    const QByteArray jpeg = pictureOf("JPEG", 64, 48);
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(jpeg, QCryptographicHash::Md5).toHex());

    // Posts the picture as a multipart upload carrying the client's sign and whatever md5 the
    // caller claims for it.
    const auto upload = [&](const QString &sentMd5) {
        const ApiClient::Fields fields{{"apiName", "fs.file.upload"}, {"md5", sentMd5}, {"sign", client.sign}};
        return QJsonDocument::fromJson(
                   server->postRaw("/verazarErerEdidiz/upload", uploadBody(fields, jpeg), uploadType).body)
            .object();
    };
    // An md5 that does not match the bytes gives 0501.
    EXPECT_EQ(code(upload(QString(32, QLatin1Char('0')))), "0501");
    const QJsonObject stored = upload(md5);
    ASSERT_EQ(code(stored), "0000");
    EXPECT_EQ(retData(stored)["md5"].toString(), md5);

    // An avatar md5 that names no stored file gives 0502.
    EXPECT_EQ(code(client.call("mc.user.setAvatar", {{"avatarMd5", QString(32, QLatin1Char('1'))}})), "0502");
    ASSERT_EQ(code(client.call("mc.user.setAvatar", {{"avatarMd5", md5}})), "0000");
    // A fresh login reports the avatar URL under the server's root, and fetching it returns
    // exactly the uploaded bytes.
    const QString url = userField(client.login(staffPhone), "headPicUrl");
    ASSERT_TRUE(url.startsWith(server->rootUrl())) << url.toStdString();
    const auto picture = server->get(url.mid(server->rootUrl().size()));
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.body, jpeg);
}

TEST_F(AccountTest, ACodeThatRanOutOrWasSpentIsRefusedAndAWrongOneKeptAlive)
{
    // A number no other test of this suite asks a reset code for.
    const QString phone = salaryPhone;
    ApiClient client(*server);
    ASSERT_EQ(code(client.call("mc.comm.checkcode.get", {{"type", "CC_FORGETPWD"}, {"mobilePhone", phone}})), "0000");
    const QString sms = server->smsCode(phone, "CC_FORGETPWD");
    const auto reset = [&](const QString &checkcode) {
        return code(client.callWithPasswords(
            "mc.user.forgotPassword",
            {{"mobilePhone", phone}, {"loginName", phone}, {"checkcode", checkcode}, {"clientType", "staff"}},
            {{"newPassword", "654321"}}));
    };
    // A wrong code leaves the live one usable.
    EXPECT_EQ(reset(sms == "111111" ? "222222" : "111111"), "0103");
    EXPECT_EQ(server->smsCode(phone, "CC_FORGETPWD"), sms);

    // Makes the live code run out. Once nothing is left, a second expire returns false, as checked
    // below.
    ASSERT_TRUE(server->expireSmsCode(phone, "CC_FORGETPWD"));
    // An expired code gives the same 0103 as a wrong one and is removed. The password stays
    // 123456, so the old login still works.
    EXPECT_EQ(reset(sms), "0103");
    EXPECT_TRUE(server->smsCode(phone, "CC_FORGETPWD").isEmpty());
    EXPECT_FALSE(server->expireSmsCode(phone, "CC_FORGETPWD"));
    EXPECT_EQ(code(ApiClient(*server).login(phone, "123456")), "0000");
}

TEST_F(AccountTest, BindingANumberAnotherAccountHoldsIsRefused)
{
    ApiClient client = signedIn(staffPhone);
    const QJsonObject reply = client.callWithPasswords("mc.user.changeBind",
                                                       {{"needCode", "1"},
                                                        {"checkcode", "123456"},
                                                        {"newBindPhone", salaryPhone},
                                                        {"newBindEmail", ""},
                                                        {"clientType", ""}},
                                                       {{"oldPassword", "123456"}, {"newPassword", "secret1"}});
    // The checkcode is made up, yet the reply is 0105 rather than 0103. The number held by another
    // account is refused first, and the password is left as it was.
    EXPECT_EQ(code(reply), "0105");
    EXPECT_EQ(code(ApiClient(*server).login(staffPhone, "123456")), "0000");
}

TEST_F(AccountTest, FiveWrongTriesKillACheckCode)
{
    ApiClient client(*server);
    ASSERT_EQ(code(client.call("mc.comm.checkcode.get", {{"type", "CC_FORGETPWD"}, {"mobilePhone", fifthPhone}})),
              "0000");
    const QString sms = server->smsCode(fifthPhone, "CC_FORGETPWD");
    const auto reset = [&](const QString &checkcode) {
        return code(
            client.callWithPasswords("mc.user.forgotPassword",
                                     {{"mobilePhone", fifthPhone}, {"loginName", fifthPhone}, {"checkcode", checkcode}},
                                     {{"newPassword", "123456"}}));
    };
    for (int i = 0; i < 5; ++i) {
        // Makes five different wrong codes by adding 1 to 5 to the real one, wrapping at a million
        // and padding to six digits, so 999999 + 1 gives 000000.
        const QString wrong = QString::number((sms.toInt() + 1 + i) % 1000000).rightJustified(6, QLatin1Char('0'));
        EXPECT_EQ(reset(wrong), "0103");
    }
    // After the fifth wrong try the code is gone, so even the right one now gives 0103.
    EXPECT_TRUE(server->smsCode(fifthPhone, "CC_FORGETPWD").isEmpty());
    EXPECT_EQ(reset(sms), "0103");
}

TEST_F(AccountTest, CodesGoOutOnceAMinuteAndTenAnHourPerPhone)
{
    ApiClient client(*server);
    const auto ask = [&](const char *kind) {
        return code(client.call("mc.comm.checkcode.get", {{"type", kind}, {"mobilePhone", fifthPhone}}));
    };
    ASSERT_EQ(ask("CC_FORGETPWD"), "0000");
    const QJsonObject tooSoon =
        client.call("mc.comm.checkcode.get", {{"type", "CC_CHANGEDEVICE"}, {"mobilePhone", fifthPhone}});
    // A second code within the minute gives 0107 even for another type, so the limit is per phone,
    // and desc carries a message.
    EXPECT_EQ(code(tooSoon), "0107");
    EXPECT_FALSE(tooSoon["desc"].toString().isEmpty());
    // Nine more, a minute apart, make ten codes within 540 seconds.
    for (int sent = 1; sent < 10; ++sent) {
        ASSERT_TRUE(server->advanceClock(60));
        ASSERT_EQ(ask("CC_FORGETPWD"), "0000") << sent;
    }
    // The eleventh, ten minutes after the first, is refused by the hourly cap. An hour later codes
    // go out again.
    ASSERT_TRUE(server->advanceClock(60));
    EXPECT_EQ(ask("CC_FORGETPWD"), "0107");
    ASSERT_TRUE(server->advanceClock(3600));
    EXPECT_EQ(ask("CC_FORGETPWD"), "0000");
}

TEST_F(AccountTest, TenWrongPasswordsInARowLockTheAccountForFifteenMinutes)
{
    // Nine misses and then a success clear the count, so only the ten misses in a row after it
    // lock the account.
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(code(ApiClient(*server).login(salaryPhone, "wrong")), "0102");
    ASSERT_EQ(code(ApiClient(*server).login(salaryPhone)), "0000"); // a good login starts the count afresh
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(code(ApiClient(*server).login(salaryPhone, "wrong")), "0102") << i;

    // Once locked, even the right password gives 0108, with the lock message in desc.
    const QJsonObject locked = ApiClient(*server).login(salaryPhone);
    EXPECT_EQ(code(locked), "0108");
    EXPECT_EQ(locked["desc"].toString(), "密码错误次数过多，帐号已锁定，请15分钟后再试");
    EXPECT_EQ(code(ApiClient(*server).login("S0003")), "0108"); // by any login name
    // At 14 minutes the account is still locked; at 15 the lock ends.
    ASSERT_TRUE(server->advanceClock(14 * 60));
    EXPECT_EQ(code(ApiClient(*server).login(salaryPhone)), "0108");
    ASSERT_TRUE(server->advanceClock(60));
    EXPECT_EQ(code(ApiClient(*server).login(salaryPhone)), "0000");
}

TEST_F(AccountTest, WrongOldPasswordsCountTowardTheLockoutLikeWrongLogins)
{
    ApiClient client = signedIn(salaryPhone); // the holder of a sign, guessing the password
    const auto changePassword = [&](const QString &oldPassword) {
        return code(client.callWithPasswords(
            "mc.user.changeBind", {{"needCode", "0"}, {"checkcode", ""}, {"newBindPhone", ""}, {"newBindEmail", ""}},
            {{"oldPassword", oldPassword}, {"newPassword", "123456"}}));
    };
    // Wrong old passwords on changeBind give 0106 but feed the same counter as wrong logins.
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(changePassword("wrong"), "0106") << i;
    ASSERT_EQ(changePassword("123456"), "0000"); // the right one starts the count afresh
    // Five wrong changes plus five wrong logins make ten in a row, which locks both paths.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(changePassword("wrong"), "0106") << i;
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(code(ApiClient(*server).login(salaryPhone, "wrong")), "0102") << i;

    EXPECT_EQ(changePassword("123456"), "0108");
    EXPECT_EQ(code(ApiClient(*server).login(salaryPhone)), "0108");
    ASSERT_TRUE(server->advanceClock(15 * 60));
    EXPECT_EQ(changePassword("123456"), "0000");
}

TEST_F(AccountTest, ALoginCannotBeSentAgain)
{
    ApiClient client(*server); // never keeps a sign: each login goes out as the first
    const auto loginWith = [&](const QString &transmissionId) {
        return client.callWithPasswords("mc.user.login", {{"loginName", staffPhone}}, {{"password", "123456"}},
                                        transmissionId);
    };
    // One id is used twice. The second use gives 9005, and that reply carries no sign.
    const QString id = DevServerProcess::transmissionId("DEVTEST1");
    const QJsonObject first = loginWith(id);
    ASSERT_EQ(code(first), "0000");
    const QJsonObject replayed = loginWith(id);
    EXPECT_EQ(code(replayed), "9005");
    EXPECT_TRUE(replayed["commParam"].toObject()["sign"].toString().isEmpty());

    const QDateTime now = QDateTime::currentDateTime();
    // Builds an id for any time: the device prefix followed by a yyyyMMddHHmmsszzz timestamp.
    const auto at = [](const QDateTime &time) { return "DEVTEST1" + time.toString("yyyyMMddHHmmsszzz"); };
    struct Case
    {
        const char *name;
        QString transmissionId;
    };
    // Six minutes off either way, a bare prefix and month 13 are all refused with 9005, while an
    // id four minutes old passes.
    const Case cases[] = {
        {"six minutes old", at(now.addSecs(-6 * 60))},
        {"six minutes ahead", at(now.addSecs(6 * 60))},
        {"no time", "DEVTEST1"},
        {"not a date", "DEVTEST1"
                       "20261399000000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(code(loginWith(c.transmissionId)), "9005") << c.name;
    EXPECT_EQ(code(loginWith(at(now.addSecs(-4 * 60)))), "0000");
}

TEST_F(AccountTest, ANewPhoneIsBoundOnlyWithItsCode)
{
    ApiClient client = signedIn(staffPhone);
    const QString newPhone = QStringLiteral("13800000044");
    const auto changeBind = [&](const QString &needCode, const QString &phone) {
        return code(client.callWithPasswords("mc.user.changeBind",
                                             {{"needCode", needCode},
                                              {"checkcode", ""},
                                              {"newBindPhone", phone},
                                              {"newBindEmail", ""},
                                              {"clientType", ""}},
                                             {{"oldPassword", "123456"}, {"newPassword", "123456"}}));
    };
    // Asking for no code while naming a new phone gives 0103, and the phone is not bound. The
    // client's own login still works.
    EXPECT_EQ(changeBind("0", newPhone), "0103");
    EXPECT_EQ(code(ApiClient(*server).login(newPhone)), "0102");
    EXPECT_EQ(code(client.login(staffPhone)), "0000");
    // The phone it has: a password change needs no code when the client asks none.
    EXPECT_EQ(changeBind("0", ""), "0000");
    // Naming the phone that is already bound also needs no code.
    EXPECT_EQ(changeBind("0", staffPhone), "0000");
}

TEST_F(AccountTest, UploadsUpToTheCapAreStoredFromDisk)
{
    ApiClient client = signedIn(staffPhone);
    const QByteArray picture = pictureOf("PNG", 1700, 1700);
    // 8 << 20 is 8 MiB and 10 << 20 is 10 MiB. The picture is larger than the first, and the whole
    // body is smaller than the second.
    ASSERT_GT(picture.size(), 8 << 20);
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Md5).toHex());
    const QByteArray body = uploadBody(uploadFields(client.sign, picture), picture);
    ASSERT_LT(body.size(), 10 << 20);
    const auto stored = server->postRaw("/verazarErerEdidiz/upload", body, uploadType);
    ASSERT_EQ(code(QJsonDocument::fromJson(stored.body).object()), "0000");
    // Stored under its md5 with a .jpg name even though the bytes are PNG, and served back
    // unchanged.
    EXPECT_EQ(server->get("/pictures/" + md5 + ".jpg").body, picture);
    // Nothing half-written is left beside the pictures.
    EXPECT_EQ(QDir(server->dataDir() + "/pictures").entryList(QDir::Files | QDir::Hidden).filter(".upload-").size(), 0);
}
