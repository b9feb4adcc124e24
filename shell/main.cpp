#include "platform/ui/WebEngineModule.h"
#include "shell/app/AppDelegate.h"

#include <QApplication>

int main(int argc, char **argv)
{
    WebEngineModule::prepareApplication();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName("staffride");
    QCoreApplication::setApplicationName("staffride");
    QCoreApplication::setApplicationVersion("1.0.5");
    AppDelegate delegate;
    delegate.application_didFinishLaunchingWithOptions({});
    return app.exec();
}
