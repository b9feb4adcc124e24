#pragma once

#include <QObject>
#include <QString>

class QWidget;

// The phone's controls in the phone's look: one style sheet, built from PhoneLook's names, each
// rule selecting a part of a control. A control holds the sheet itself (install), never the
// application, and its widgets take their rules by part (set). The nearest sheet wins over any
// further up whatever their selectors, so no application's sheet changes a control's parts, and
// the phone's sheet reaches nothing outside the controls that hold it.
namespace PhoneSheet {
Q_NAMESPACE

enum Part {
    BarButton,
    TextField,
    // Alerts and action sheets
    AlertPanel,
    AlertText,
    DialogButton,
    DestructiveButton,
    AlertLeftButton,
    AlertRightButton,
    AlertBottomButton,
    SheetPanel,
    SheetTitle,
    // Tables
    DeleteButton,
    RefreshTitle,
    // A toast or loading box, and every widget in it
    Toast,
    // A chosen marker's bubble on the map
    MapCallout,
};
Q_ENUM_NS(Part)

// The control and the widgets it holds are drawn by the phone's sheet.
void install(QWidget *control);
// The widget, in a control that holds the sheet, takes the part's rules: at once, also when it
// is already shown.
void set(QWidget *widget, Part part);
// The sheet as the controls hold it.
QString styleSheet();

} // namespace PhoneSheet
