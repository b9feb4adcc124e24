/*
 * Runs one order's confirmation and creation. presentWithPlaces fills the popup and starts a
 * one-second repeating tick that redraws the countdown on the confirm button. Confirm, cancel or
 * the count running out each stop the timer and dismiss the popup; confirm and the run-out then
 * call commitToCreate, which asks the form provider for the form and passes it to the CallcarDto.
 * The DTO's delegate callbacks clear m_creating on failure or refusal. On success they show the
 * toast and, after a delay, hand the order to the drawer menu. m_popupShown and m_creating
 * together make up isBusy.
 */
#include "mobility/callcar/CallCarOrderCreator.h"

#include "core/api/CallcarDto.h"
#include "core/ui/CommonViewController.h"
#include "core/ui/DrawerMenu.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "core/wire/Refusal.h"
#include "core/wire/ReplyCode.h"
#include "mobility/callcar/CallCarConfirmView.h"
#include "platform/ui/MainQueue.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace Popup = UIViewController_TTPopupView;

// The creator is a child of the screen, and the popup is a child of the screen's view, so the
// popup shows over the screen; it stays hidden until presented.
CallCarOrderCreator::CallCarOrderCreator(CommonViewController *screen, Options options)
    : QObject(screen), m_screen(screen), m_options(std::move(options)), m_callcarDto(new CallcarDto(this))
{
    m_callcarDto->addDelegate(this);
    m_confirmPopView = new CallCarConfirmView(m_options.darkensWhenPressed, screen->view());
    m_confirmPopView->hide();
    connect(m_confirmPopView->confirmButton(), &QPushButton::clicked, this, &CallCarOrderCreator::confirmButtonPressed);
    connect(m_confirmPopView->cancelButton(), &QPushButton::clicked, this, &CallCarOrderCreator::cancelButtonPressed);
}

// The timer stops before the popup goes, so no tick reaches a deleted popup. Deleting through the
// QPointer does nothing once the popup has already gone with the screen's widgets.
CallCarOrderCreator::~CallCarOrderCreator()
{
    stopTimer();
    dismissPopup();
    delete m_confirmPopView;
}

bool CallCarOrderCreator::isBusy() const
{
    return m_popupShown || m_creating;
}

// Refuses while busy or once the screen is gone, so a second press cannot restart a running
// countdown.
void CallCarOrderCreator::presentWithPlaces(const QString &from, const QString &to)
{
    if (isBusy() || !m_screen)
        return;
    m_confirmPopView->fromFillLabel()->setText(from);
    m_confirmPopView->toFillLabel()->setText(to);
    startTimerWithSecDefalut(kCountdownSeconds);
    m_popupShown = true;
    Popup::presentPopupView_animationType(m_screen, m_confirmPopView, Popup::Fade);
}

// Any earlier timer is dropped first so only one tick runs. The full count is shown at once,
// before the first tick.
void CallCarOrderCreator::startTimerWithSecDefalut(qint64 seconds)
{
    stopTimer();
    m_coutDown = seconds;
    showTitle();
    m_timer = MainQueue::repeating(kTickSeconds, this, [this] { onTimer(); });
}

// Each tick takes one off the count, and the tick after it reads 0 commits. Starting from 8, the
// button shows 8, 7 … 0, and the ninth tick sends the order, about nine seconds after presenting.
void CallCarOrderCreator::onTimer()
{
    if (m_coutDown < 1) {
        stopTimer();
        dismissPopup();
        commitToCreate();
        return;
    }
    --m_coutDown;
    showTitle();
}

// A press that arrives after the popup has gone is ignored, so a late click cannot send a second
// order.
void CallCarOrderCreator::confirmButtonPressed()
{
    if (!m_popupShown)
        return;
    stopTimer();
    dismissPopup();
    commitToCreate();
}

void CallCarOrderCreator::cancelButtonPressed()
{
    stopTimer();
    dismissPopup();
}

// m_creating is set before the request, so a second commit while one is in flight is dropped.
// Without a form provider nothing is sent.
void CallCarOrderCreator::commitToCreate()
{
    if (m_creating || !m_formProvider)
        return;
    m_creating = true;
    m_callcarDto->createWithRequest(m_formProvider());
}

void CallCarOrderCreator::modelDidStartLoad(TTModel *)
{
    if (m_options.showsLoading && m_screen)
        m_screen->showLoading();
}

void CallCarOrderCreator::modelDidFinishLoad(TTModel *)
{
    if (!m_screen)
        return;
    if (m_options.showsLoading)
        m_screen->hideLoading();
    // Loading is hidden for any finished load, but only a create reply goes on to the handling
    // below.
    if (m_callcarDto->TAG() != CallcarDto::Tag::create)
        return;
    const CallcarCreateResponseModel &reply = m_callcarDto->callcarCreateResponseModel;
    // A refused create frees the creator for another try and shows text built from the reply's
    // code and description.
    if (reply.code != ReplyCode::success) {
        m_creating = false;
        m_screen->showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    m_screen->showSuccessWithMessage(m_options.successMessage);
    // Presses stay ignored until the drawer has taken the order: it replaces this screen.
    const OrderModel order = reply.retData.callcarOrder;
    // The order is copied into the delayed call. m_creating stays true across the delay, so
    // presses keep being ignored until the hand-over.
    MainQueue::after(kHandOverDelaySeconds, this, [this, order] {
        // The drawer drops this screen, and this object with it, when it takes the order.
        QPointer<CallCarOrderCreator> self(this);
        emit handedOver();
        DrawerMenu::showNewOrder(m_screen, order);
        // The flag is cleared only if this object survived the hand-over, since a member write
        // after deletion would be invalid.
        if (self)
            m_creating = false;
    });
}

// A failed load always frees the creator, even when the screen is already gone.
void CallCarOrderCreator::model_didFailLoadWithError(TTModel *, const TTError &)
{
    m_creating = false;
    if (!m_screen)
        return;
    if (m_options.showsLoading)
        m_screen->hideLoading();
    m_screen->showErrorWithMessage(QStringLiteral("请求失败"));
}

// Deleting the timer stops it, and nulling the pointer makes a second stop harmless.
void CallCarOrderCreator::stopTimer()
{
    delete m_timer;
    m_timer = nullptr;
}

// The m_popupShown guard makes the dismissal run once, however many paths call it.
void CallCarOrderCreator::dismissPopup()
{
    if (!m_popupShown)
        return;
    m_popupShown = false;
    if (m_screen)
        Popup::dismissPopupViewControllerWithanimationType(m_screen, Popup::Fade);
}

void CallCarOrderCreator::showTitle()
{
    m_confirmPopView->confirmButton()->setText(kTitleFormat.arg(m_coutDown));
}
