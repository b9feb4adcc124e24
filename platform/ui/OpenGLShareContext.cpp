#include "platform/ui/OpenGLShareContext.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>

QT_BEGIN_NAMESPACE
// Qt Gui's hook for the context every other one shares with, declared as Qt WebEngine declares it.
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace {

// Runs while the application object is made, before Qt looks for a shared context: the attribute
// is set in time, and the empty context takes the place Qt would fill.
void reserveShareContext()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qt_gl_set_global_share_context(new QOpenGLContext(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(reserveShareContext)

void OpenGLShareContext::make()
{
    QOpenGLContext *context = qt_gl_global_share_context();
    // Made before there was a screen to make it on.
    context->setScreen(QGuiApplication::primaryScreen());
    context->create();
}
