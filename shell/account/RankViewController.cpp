/*
 * Builds the rank page from the rank and win flag set before the view loads; when the flag is 1,
 * the win animation plays each time the view appears. The animation fades in, runs eight frames
 * once and adds a dimming layer beneath itself; 0.1 s after the first sequence's duration, newGif
 * switches it to a three-frame sequence. m_animationView marks the current animation: each delayed
 * step checks that it still matches, and btnAction clears it before fading the animation and
 * dimming out. Entering goes to the home container through OnboardingExit.
 */
#include "shell/account/RankViewController.h"

#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/util/NumericText.h"
#include "platform/ui/AlphaScaleEffect.h"
#include "platform/ui/Animation.h"
#include "platform/ui/ImageSequenceView.h"
#include "platform/ui/Images.h"
#include "platform/ui/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenSize.h"
#include "platform/ui/View.h"
#include "shell/account/OnboardingExit.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Loads the named images in order, one frame each.
QList<QPixmap> frames(const QStringList &names)
{
    QList<QPixmap> pixmaps;
    for (const QString &name : names)
        pixmaps.append(Images::named(name));
    return pixmaps;
}

// Adds a centred caption at the given height, spanning the screen width and 30 high.
QLabel *caption(const QString &text, int y, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    StyleRole::set(label, StyleRole::OnBrandText, StyleRole::Large);
    label->setGeometry(0, y, ScreenSize::kWidth, 30);
    return label;
}

} // namespace

RankViewController::RankViewController(QObject *parent) : CommonViewController(parent) {}

void RankViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // Hides the bar of the navigation stack this page was pushed on.
    if (NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true);
    initView();
    m_rankLabel->setText(m_rankNum);
    // A rank of one character, such as "7", moves 15 to the left; "12" keeps its place.
    if (m_rankNum.size() == 1)
        m_rankLabel->move(m_rankLabel->x() - 15, m_rankLabel->y());
}

void RankViewController::initView()
{
    QWidget *root = view();
    m_background = new QLabel(root);
    m_background->setScaledContents(true);
    m_background->setGeometry(QRect(QPoint(), ScreenSize::size()));
    // A window height of 0, before layout, counts as tall and picks the taller background.
    const bool shortScreen = root->window()->height() > 0 && root->window()->height() < ScreenSize::kHeight;
    m_background->setPixmap(Images::named(shortScreen ? QStringLiteral("bg-320-480") : QStringLiteral("bg-320-568")));

    caption(QStringLiteral("恭喜您！您是第"), 100, root);
    m_rankLabel = new QLabel(root);
    // Right-aligned so that the number's last digit stays in place: a one-digit rank moves
    // left to sit in the middle.
    m_rankLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StyleRole::set(m_rankLabel, StyleRole::RankNumber, StyleRole::Display);
    m_rankLabel->setGeometry(70, 166, 125, 100);
    caption(QStringLiteral("位绑定手机的员工"), 320, root);

    m_enterButton = new QPushButton(QStringLiteral("进入"), root);
    StyleRole::set(m_enterButton, StyleRole::RankButton, StyleRole::Title);
    m_enterButton->setGeometry(60, 440, 200, AppStyle::kTouchTarget);
    connect(m_enterButton, &QPushButton::clicked, this, &RankViewController::addAction);
}

void RankViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Only a win flag of exactly 1 plays. It runs on every appearance and replaces any animation
    // still shown.
    if (NumericText::intValue(m_doWin) == 1)
        playWinAnimation();
}

void RankViewController::playWinAnimation()
{
    QWidget *root = view();
    // Falls back to the screen size while the window has no size; the 298 by 300 view is centred
    // on it.
    const QSize screen = root->window()->size().isEmpty() ? ScreenSize::size() : root->window()->size();
    delete m_animationView;
    auto *animation = new ImageSequenceView(root);
    animation->setGeometry(screen.width() / 2 - 149, screen.height() / 2 - 150, 298, 300);
    animation->setAnimationImages(frames({QStringLiteral("flash1"), QStringLiteral("flash2"), QStringLiteral("flash3"),
                                          QStringLiteral("flash4"), QStringLiteral("flash5"), QStringLiteral("flash6"),
                                          QStringLiteral("flash7"), QStringLiteral("flash8")}));
    animation->setAnimationDuration(kFirstSequenceSeconds);
    animation->setAnimationRepeatCount(1);
    // Starts transparent for the fade-in.
    View::setAlpha(animation, 0);
    m_animationView = animation;

    // The close button is a child of the animation, so it goes when the animation is deleted, and
    // the QPointer m_closeButton then reads null.
    auto *close = new QPushButton(animation);
    close->setAccessibleName(QStringLiteral("关闭动画"));
    close->setFlat(true);
    close->setGeometry(258, 40, 40, 40);
    close->setIcon(Images::icon(QStringLiteral("icon_close")));
    close->setIconSize(QSize(24, 24));
    StyleRole::set(close, StyleRole::BareButton);
    connect(close, &QPushButton::clicked, this, &RankViewController::btnAction);
    m_closeButton = close;
    animation->show();

    QPointer<RankViewController> self(this);
    (new ViewAnimation(animation, kFadeSeconds))
        ->animate(View::effect(animation), "opacity", 1.0)
        .start([self, animation] {
            // Does nothing if the page is gone, or if this animation was closed or replaced during
            // the fade-in.
            if (!self || self->m_animationView != animation)
                return;
            animation->startAnimating();
            auto *dimming = new QWidget(self->view());
            // The tag lets btnAction find this layer later; it is stacked just under the
            // animation.
            View::setTag(dimming, kDimmingViewTag);
            dimming->setGeometry(self->view()->rect());
            StyleRole::set(dimming, StyleRole::Dimming);
            dimming->setAttribute(Qt::WA_StyledBackground);
            dimming->stackUnder(animation);
            dimming->show();
            QPointer<ImageSequenceView> playing(animation);
            // Waits 1.6 s, the first sequence plus 0.1, then switches to the loop only if the same
            // animation is still current.
            MainQueue::after(kFirstSequenceSeconds + 0.1, animation, [self, playing] {
                if (self && playing && self->m_animationView == playing)
                    self->newGif();
            });
        });
}

void RankViewController::newGif()
{
    if (!m_animationView)
        return;
    m_animationView->setAnimationImages(
        frames({QStringLiteral("flash9_01"), QStringLiteral("flash9_02"), QStringLiteral("flash9_03")}));
    m_animationView->setAnimationDuration(kLoopSeconds);
    // The repeat count is 0 here, against 1 for the first sequence.
    m_animationView->setAnimationRepeatCount(0);
    m_animationView->startAnimating();
}

void RankViewController::btnAction()
{
    if (!m_animationView)
        return;
    ImageSequenceView *animation = m_animationView;
    animation->stopAnimating();
    // Cleared first so that the pending fade-in and delayed steps see a mismatch and stop; a
    // second tap returns early.
    m_animationView = nullptr;
    QWidget *dimming = View::viewWithTag(view(), kDimmingViewTag);
    auto fade = new ViewAnimation(view(), kFadeSeconds);
    fade->animate(View::effect(animation), "opacity", 0.0);
    // The dimming layer may be missing when the close comes before the fade-in has finished.
    if (dimming)
        fade->animate(View::effect(dimming), "opacity", 0.0);
    // Guarded pointers, so a widget already deleted elsewhere is not deleted again when the fade
    // ends.
    QPointer<QWidget> gone(animation), dimmed(dimming);
    fade->start([gone, dimmed] {
        delete gone;
        delete dimmed;
    });
}

void RankViewController::addAction()
{
    showHomePageView();
}

void RankViewController::showHomePageView()
{
    OnboardingExit::showHomePageView(this);
}
