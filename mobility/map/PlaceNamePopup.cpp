/*
 * Builds, on first use, one popup with a title, a name field and two buttons, and shows it over
 * the view's parent each time the start or end name is to change. Opening fills the field from
 * that side's row text and remembers the side. The setting button writes the field's text into
 * that side's place record and then dismisses. Cancel only dismisses. The popup is parentless
 * until the view presents it.
 */
#include "mobility/map/PlaceNamePopup.h"

#include "core/store/PoinfoModel.h"
#include "core/ui/AppStyle.h"
#include "core/ui/FormKeys.h"
#include "core/ui/StyleRole.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "mobility/map/CommonSelectMapView.h"
#include "mobility/map/SelectMapWidgets.h"
#include "platform/ui/PhoneLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace SelectMapWidgets;

PlaceNamePopup::PlaceNamePopup(CommonSelectMapView *view) : QObject(view), m_view(view) {}

// m_editPopupView is a QPointer, so if a parent that took the popup has already deleted it, the
// pointer reads null here and nothing is deleted twice.
PlaceNamePopup::~PlaceNamePopup()
{
    // A popup that was never shown has no parent yet.
    if (m_editPopupView && !m_editPopupView->parentWidget())
        delete m_editPopupView;
}

QWidget *PlaceNamePopup::editPopupView()
{
    if (m_editPopupView)
        return m_editPopupView;
    // The popup is 20 narrower than the view, clamped at zero so a very narrow view gives an empty
    // width rather than a negative one; a 375-wide view gives 355.
    const int w = std::max(0, m_view->width() - 20);
    auto *popup = new QWidget;
    m_editPopupView = popup;
    popup->setAutoFillBackground(true);
    QPalette palette = popup->palette();
    palette.setColor(QPalette::Window, AppStyle::color(AppStyle::kWhite));
    popup->setPalette(palette);
    popup->setGeometry(0, 100, w, 159);

    QLabel *title = makeLabel(popup, QRect(0, 0, w, PhoneLook::kBarHeight), StyleRole::Title, StyleRole::BannerTitle);
    title->setText(QStringLiteral("换个地点名称吧"));
    title->setAlignment(Qt::AlignCenter);

    auto *frame = new QWidget(popup);
    frame->setGeometry(AppStyle::kPanelMargin, 55, w - 2 * AppStyle::kPanelMargin, AppStyle::kFieldHeight);
    StyleRole::set(frame, StyleRole::NameFrame);
    makeImage(frame, QStringLiteral("ic_edit"), QRect(8, 10, 20, 20));
    m_placeNameTextField = makeField(frame);
    // The field starts at 33, just right of the 20-wide icon placed at 8. With w = 355 its width
    // is 355 - 16 - 33 - 5 = 301.
    m_placeNameTextField->setGeometry(33, 5, std::max(0, w - 16 - 33 - 5), 30);

    // Both buttons split what is left after the two margins and the gap; integer division drops an
    // odd pixel. The cancel button starts one button width plus the gap after the setting button.
    const int buttonWidth = (w - 2 * AppStyle::kPanelMargin - AppStyle::kPanelButtonGap) / 2;
    m_settingButton = makeButton(popup, QStringLiteral("设置"), StyleRole::PopupButton);
    m_settingButton->setGeometry(AppStyle::kPanelMargin, 106, buttonWidth, AppStyle::kTouchTarget);
    m_cancelButton = makeButton(popup, UIViewController_TTPopupView::kCancelTitle, StyleRole::PopupGreyButton);
    m_cancelButton->setGeometry(AppStyle::kPanelMargin + buttonWidth + AppStyle::kPanelButtonGap, 106, buttonWidth,
                                AppStyle::kTouchTarget);
    connect(m_settingButton, &QPushButton::clicked, this, &PlaceNamePopup::settingButtonPressed);
    connect(m_cancelButton, &QPushButton::clicked, this, &PlaceNamePopup::cancelButtonPressed);
    FormKeys::attach({m_placeNameTextField}, m_settingButton);
    return popup;
}

void PlaceNamePopup::openEditPopup(bool fromStart)
{
    // If the view does not present the popup, the field and the remembered side stay as they were.
    if (!m_view->presentOverParent(editPopupView()))
        return;
    m_placeNameTextField->setText(fromStart ? m_view->fromTextField()->text() : m_view->toTextField()->text());
    m_isEditByFromButton = fromStart;
}

// Only the name is set. If the view has passed that record to PlaceRows::observePlace, the row
// text follows through nameChanged.
void PlaceNamePopup::settingButtonPressed()
{
    (m_isEditByFromButton ? m_view->fromPoinfoModel() : m_view->toPoinfoModel())->setName(m_placeNameTextField->text());
    m_view->dismissOverParent();
}

void PlaceNamePopup::cancelButtonPressed()
{
    m_view->dismissOverParent();
}
