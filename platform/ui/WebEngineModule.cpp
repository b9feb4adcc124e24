#include "platform/ui/WebEngineModule.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QLibrary>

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

} // namespace

void WebEngineModule::prepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

WebSurface *WebEngineModule::makeSurface(QWidget *parent, WebSurface::Listener listener)
{
    static const WebSurfaceFactory factory = loadFactory();
    return factory ? factory(parent, std::move(listener)) : nullptr;
}
