#pragma once

// The OpenGL context that web pages share with every other context of the program.
//
// The web engine asks for Qt::AA_ShareOpenGLContexts before the application object exists, and
// Qt then makes the shared context as the application starts, which on a real display loads the
// OpenGL driver (tens of megabytes and time before the first frame) for pages most starts never
// show. Linked into every program that can show a web page, this switches the sharing on while
// the application object is being made, as the engine itself does, and puts an empty context in
// place, so that Qt makes none; `make` creates it with the first web page.
class OpenGLShareContext
{
public:
    // Creates the shared context, before the web engine is loaded. On a platform without OpenGL
    // (offscreen) it stays unmade and the engine draws without it.
    static void make();
};
