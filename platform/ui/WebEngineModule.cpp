#include "platform/ui/WebEngineModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

#include <unistd.h>

namespace {

WebSurfaceFactory loadFactory()
{
    // Loaded once and never unloaded: its pages and the engine's threads live to the end.
    QLibrary module(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("staffride_webengine")));
    const auto factory = reinterpret_cast<WebSurfaceFactory>(module.resolve(kWebSurfaceFactoryName));
    if (!factory)
        qWarning().noquote() << "web pages cannot be shown:" << module.errorString();
    return factory;
}

// The user switched the engine's sandbox off already, one way or the other.
bool sandboxSwitchedOff()
{
    const QStringList flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(QLatin1Char(' '));
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") || flags.contains(QLatin1String("--no-sandbox"));
}

} // namespace

void WebEngineModule::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine refuses to start its sandbox as root and ends the whole program on the first
    // page; servers and containers often run as root, so the program then runs without it.
    if (::getuid() == 0 && !sandboxSwitchedOff()) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        qInfo("running as root: the web engine's sandbox is off for this run");
    }
}

WebSurface *WebEngineModule::makeSurface(QWidget *parent, WebSurface::Listener listener)
{
    static const WebSurfaceFactory factory = loadFactory();
    return factory ? factory(parent, std::move(listener)) : nullptr;
}
