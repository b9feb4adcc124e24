#include "platform/ui/WebEngineModule.h"

#include "platform/ui/OpenGLShareContext.h"
#include "platform/ui/QtTranslations.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <unistd.h>

namespace {

// The user switched the engine's sandbox off already, one way or the other.
bool sandboxSwitchedOff()
{
    const QStringList flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(QLatin1Char(' '));
    return qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") || flags.contains(QLatin1String("--no-sandbox"));
}

// The engine refuses to start its sandbox as root and ends the whole program on the first
// page; servers and containers often run as root, so the program then runs without it. The
// engine reads the switch when it starts, which is after its module is loaded.
void switchSandboxOffForRoot()
{
    if (::getuid() == 0 && !sandboxSwitchedOff()) {
        // As a switch of the engine's flags rather than QTWEBENGINE_DISABLE_SANDBOX, which the
        // engine would announce as well: the console says it once, with the reason.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + " --no-sandbox").trimmed());
        qInfo("running as root: the web engine's sandbox is off for this run");
    }
}

WebSurfaceFactory loadFactory()
{
    // Loaded once and never unloaded: its pages and the engine's threads live to the end.
    const QString path = WebEngineModule::locate(QCoreApplication::applicationDirPath());
    if (path.isEmpty()) {
        qWarning().noquote() << "web pages cannot be shown: no" << STAFFRIDE_WEB_MODULE_FILE << "beside"
                             << QCoreApplication::applicationDirPath() << "or in" << STAFFRIDE_WEB_MODULE_FROM_BIN;
        return nullptr;
    }
    OpenGLShareContext::make();
    switchSandboxOffForRoot();
    // The engine's own texts (its pages' context menu) come with it.
    QtTranslations::install(QStringLiteral("qtwebengine"));
    QLibrary module(path);
    const auto factory = reinterpret_cast<WebSurfaceFactory>(module.resolve(kWebSurfaceFactoryName));
    if (!factory)
        qWarning().noquote() << "web pages cannot be shown:" << module.errorString();
    return factory;
}

} // namespace

QString WebEngineModule::locate(const QString &programDir)
{
    const QDir dir(programDir);
    for (const QString &folder : {QStringLiteral("."), QStringLiteral(STAFFRIDE_WEB_MODULE_FROM_BIN)}) {
        const QFileInfo module(dir.filePath(folder + QLatin1Char('/') + QStringLiteral(STAFFRIDE_WEB_MODULE_FILE)));
        if (module.exists())
            return module.absoluteFilePath();
    }
    return {};
}

WebSurface *WebEngineModule::makeSurface(QWidget *parent, WebSurface::Listener listener)
{
    static const WebSurfaceFactory factory = loadFactory();
    return factory ? factory(parent, std::move(listener)) : nullptr;
}
