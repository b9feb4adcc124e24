#pragma once

#include <QLineEdit>
#include <QObject>

#include <functional>

// Tells once when a text field's editing ends, however it ends: the return key, or the field
// losing focus (a button pressed elsewhere, another field, the window going). Qt's own
// editingFinished stays silent when the text did not change.
class EditingEndWatcher : public QObject
{
    Q_OBJECT
public:
    EditingEndWatcher(QLineEdit *field, std::function<void(QLineEdit *)> ended);

    // Ends the editing now when it is under way (an owner about to read the text).
    void finish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_field;
    std::function<void(QLineEdit *)> m_ended;
    bool m_editing = false;
};
