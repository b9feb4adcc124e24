#include "platform/ui/QtTranslations.h"
#include "shell/app/AppDelegate.h"
#include "shell/app/AppVersion.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("staffride"));
    QCoreApplication::setApplicationName(QStringLiteral("staffride"));
    QCoreApplication::setApplicationVersion(QLatin1String(AppVersion::kText));
    // Qt's own dialogs, menus and buttons speak the application's language.
    QtTranslations::install(QStringLiteral("qtbase"));
    // A setting the first request would trip over stops the start here, saying which.
    if (const QString &invalid = AppConfig::shared().invalidSetting; !invalid.isEmpty()) {
        std::fprintf(stderr, "staffride: %s\n", invalid.toLocal8Bit().constData());
        return 2;
    }
    AppDelegate delegate;
    delegate.application_didFinishLaunchingWithOptions({});
    return app.exec();
}
