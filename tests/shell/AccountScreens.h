#pragma once

// The fixture the tests of the account and personal screens share: the screens on their own,
// against scripted replies.

#include "AccountSupport.h"

#include "support/FakeHttpServer.h"

#include "platform/ui/UrlOpener.h"

#include <QUrlQuery>

namespace ShellTest {

// The application launched against a scripted server that answers each call by its apiName
// (a refusal for calls without an answer), with a signed-in user in the session cache.
class AccountScreens : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        fake.setHandler([this](const FakeHttpServer::Request &request) {
            FakeHttpServer::Response response;
            const QString target = QString::fromUtf8(request.target);
            const QString apiName = QUrlQuery(QUrl(target).query()).queryItemValue("apiName");
            if (target.contains("/verazarErerEdidiz/upload"))
                response.status = uploadStatus;
            if (target.endsWith("/face.png")) {
                response.contentType = "image/png";
                response.body = facePng;
                return response;
            }
            if (target.contains("mc.comm.upgrade"))
                response.body = R"({"code":"0000","desc":"","commParam":{},"retData":{"upgrade":{}}})";
            else
                response.body = answers.value(apiName, R"({"code":"0402","desc":"没有数据","commParam":{}})");
            return response;
        });
        markNotFirstUse();
        launch(fake.url());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (login = presentedLogin(*delegate)) && login->isViewLoaded(); }, kWaitMs));
        McUserModel user;
        user.staffNo = QStringLiteral("S0003");
        user.nickName = QStringLiteral("芳芳");
        user.mobilePhone = QStringLiteral("13800000003");
        user.sex = QStringLiteral("0");
        user.credits = QStringLiteral("100");
        UserInfoCache::shareApi()->setMcUserModel(user);
        UserInfoCache::shareApi()->setUserPassword(QStringLiteral("123456"));
    }
    void TearDown() override
    {
        UrlOpener::setHandler({});
        AppTest::TearDown();
    }

    template <typename Screen>
    Screen *push(Screen *screen)
    {
        login->navigationController()->pushViewController(screen, false);
        screen->view();
        return screen;
    }

    FakeHttpServer fake;
    QByteArray facePng;
    QMap<QString, QByteArray> answers;
    int uploadStatus = 200;
    LoginViewController *login = nullptr;
};

} // namespace ShellTest
