/*
 * Notes in one static map the widget that each popup returns to. remember fills the map before the
 * popup is presented, and park reads it afterwards. An entry is dropped when its popup is
 * destroyed.
 */
#include "core/ui/PopupParking.h"

#include <QHash>
#include <QLayout>
#include <QPointer>

namespace {

QHash<QWidget *, QPointer<QWidget>> &homes()
{
    static QHash<QWidget *, QPointer<QWidget>> map;
    return map;
}

constexpr const char *kHolderName = "tt_popup_holder";

QWidget *holderIn(QWidget *host)
{
    // Each host has one holder, made on first use and reused after that.
    if (auto *holder = host->findChild<QWidget *>(QLatin1String(kHolderName), Qt::FindDirectChildrenOnly))
        return holder;
    auto *holder = new QWidget(host);
    holder->setObjectName(QLatin1String(kHolderName));
    // The holder has zero size and stays hidden, so whatever is parked in it never shows.
    holder->setGeometry(0, 0, 0, 0);
    holder->hide();
    return holder;
}

} // namespace

void PopupParking::remember(QWidget *popup, QWidget *host)
{
    QWidget *home = popup->parentWidget();
    // Shown again while still in a previous overlay: it keeps the home noted then.
    if (home && home->property("tt_popup_overlay").toBool())
        return;
    if (!home || home == host)
        home = holderIn(host);
    // The connection is made once per popup, so repeated presentations add no duplicate handlers.
    if (!homes().contains(popup))
        QObject::connect(popup, &QObject::destroyed, [popup] { homes().remove(popup); });
    homes().insert(popup, home);
}

void PopupParking::markOverlay(QWidget *overlay)
{
    overlay->setProperty("tt_popup_overlay", true);
}

void PopupParking::park(QWidget *popup)
{
    popup->hide();
    // If the home is gone or was never noted, the lookup gives null and the popup is left with no
    // parent.
    popup->setParent(homes().value(popup).data());
}

void PopupParking::settleLayout(QWidget *popup)
{
    // activate lays the children out now instead of at a later event.
    if (popup->layout())
        popup->layout()->activate();
}
