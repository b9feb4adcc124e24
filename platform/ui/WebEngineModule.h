#pragma once

#include "platform/ui/WebSurface.h"

// The web engine is a module of its own ("staffride_webengine"), loaded the first time a web
// view is made: a start that shows no web page never maps QtWebEngine. A build keeps it beside
// the program; an installed program finds it in its library folder (lib/staffride).
class WebEngineModule
{
public:
    // A new surface, a child widget of parent; nullptr, with one warning, when the module cannot
    // be loaded.
    static WebSurface *makeSurface(QWidget *parent, WebSurface::Listener listener);

    // The module file for a program in programDir: beside it, else in the installed library
    // folder; empty when neither exists.
    static QString locate(const QString &programDir);
};
