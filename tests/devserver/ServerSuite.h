#pragma once
// One stand-in back-end per test suite: the suite's tests share its state, so each test uses
// the demo records it does not share with the others.

#include "ApiClient.h"
#include "support/DevServerProcess.h"

#include <gtest/gtest.h>

#include <memory>

class ServerSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<DevServerProcess>(); }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override
    {
        ASSERT_TRUE(server && server->isRunning()) << "staffride-devserver did not start";
        // Each test starts an hour after the last, past every code, send limit and lockout it left.
        ASSERT_TRUE(server->advanceClock(3600));
    }

    // A client signed in as loginName from its own device.
    static ApiClient signedIn(const QString &loginName, const QString &deviceId = QStringLiteral("DEVTEST1"))
    {
        ApiClient client(*server, deviceId);
        client.login(loginName);
        return client;
    }

    static inline std::unique_ptr<DevServerProcess> server;
};

// Demo accounts (devserver/README.md).
inline const QString staffPhone = QStringLiteral("13800000001");
inline const QString firstLoginPhone = QStringLiteral("13800000002");
inline const QString salaryPhone = QStringLiteral("13800000003");
inline const QString fourthPhone = QStringLiteral("13800000004");
inline const QString fifthPhone = QStringLiteral("13800000005");
// Every demo account with a password, for tests that need many signed-in users at once.
inline const QStringList demoPhones = {staffPhone, firstLoginPhone, salaryPhone, fourthPhone, fifthPhone};

// The signs of a fresh login of each of the phones, in their order; an empty one where a login failed.
inline QStringList signInEach(DevServerProcess &server, const QStringList &phones)
{
    QStringList signs;
    for (const QString &phone : phones)
        signs << server.signIn(phone);
    return signs;
}
