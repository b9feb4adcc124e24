#pragma once

#include <QLineEdit>

// A one-line text field as a phone draws it: a white box with a thin grey rounded border, the
// text and its cursor kept in from the edges so the cursor never sits on the first character.
class TextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);
};
