#pragma once

#include "platform/ui/WebSurface.h"

// The web engine is a module installed beside the program ("staffride_webengine"), loaded the
// first time a web view is made: a start that shows no web page never maps QtWebEngine.
class WebEngineModule
{
public:
    // Call before the QApplication is made and before any thread starts: the engine, loaded
    // later, needs OpenGL contexts shared from the start, and, run as root, its sandbox off.
    static void prepareApplication();

    // A new surface, a child widget of parent; nullptr, with one warning, when the module cannot
    // be loaded.
    static WebSurface *makeSurface(QWidget *parent, WebSurface::Listener listener);
};
