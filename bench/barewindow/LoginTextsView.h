#pragma once

#include <QWidget>

// The login screen's texts in plain Qt widgets: its title, the two fields' hints, the agreement
// line, the button's and the link's titles, each in its own font and size, where the screen
// shows them; no style sheet, picture or frame. The start-up bench measures the application's
// memory against this, so that the cost of drawing Chinese text falls on both sides.
class LoginTextsView : public QWidget
{
public:
    explicit LoginTextsView(QWidget *parent = nullptr);
};
