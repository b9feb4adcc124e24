#pragma once

#include <QObject>
#include <QPointer>

class CommonSelectMapView;
class QLineEdit;
class QPushButton;
class QWidget;

// The popup in which the user gives the start or the end place another name, shown centred over
// the view's parent screen. Only the name changes: coordinates, markers and route stay.
class PlaceNamePopup : public QObject
{
    Q_OBJECT
public:
    explicit PlaceNamePopup(CommonSelectMapView *view);
    ~PlaceNamePopup() override;

    // Built on first use.
    QWidget *editPopupView();
    // Opens it on the start's (true) or the end's row text.
    void openEditPopup(bool fromStart);
    void settingButtonPressed();
    void cancelButtonPressed();

    QLineEdit *placeNameTextField() const { return m_placeNameTextField; }
    QPushButton *settingButton() const { return m_settingButton; }

private:
    CommonSelectMapView *m_view;
    QPointer<QWidget> m_editPopupView;
    QLineEdit *m_placeNameTextField = nullptr;
    QPushButton *m_settingButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    bool m_isEditByFromButton = false;
};
