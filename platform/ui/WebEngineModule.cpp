#include "platform/ui/WebEngineModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
// Qt Gui's hook for the context every other one shares with, declared as Qt WebEngine declares it.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

#include <unistd.h>

namespace {

// The engine draws in OpenGL contexts shared with one global context. Asked for before the
// application object is made, Qt makes that context as the application starts, and on a real
// display that loads the OpenGL driver (tens of megabytes, and time before the first frame);
// made here, it waits for the first web page. As with Qt's own, a context that cannot be made
// (no OpenGL on the offscreen platform) is shared all the same: the engine then draws without.
void shareOpenGLContexts()
{
    if (QCoreApplication::testAttribute(Qt::AA_ShareOpenGLContexts))
        return;
    auto *context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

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
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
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
    shareOpenGLContexts();
    switchSandboxOffForRoot();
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
