/*
 * Builds the first-use welcome: a horizontal paging scroll view with one full-screen picture per
 * page, a start button on the last page, and a row of page dots fixed over the pictures. When a
 * swipe settles, the scroll offset becomes a page index and the dot with the matching tag is lit.
 * highlightedDot reads that state back from each dot's property. The start button records that
 * first use is over and presents the login screen.
 */
#include "shell/app/WelcomeViewController.h"

#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PagingScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "shell/account/LoginViewController.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {
const char *const kHighlighted = "highlighted";
}

WelcomeViewController::WelcomeViewController(QObject *parent) : ViewController(parent) {}

void WelcomeViewController::viewDidLoad()
{
    const int w = Window::kWidth;
    const int h = Window::kHeight;
    view()->setAutoFillBackground(true);
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, AppStyle::color(AppStyle::kWhite));
    view()->setPalette(palette);

    _imageScrollView = new PagingScrollView(view());
    _imageScrollView->setGeometry(0, 0, w, h);
    connect(_imageScrollView, &PagingScrollView::didEndDecelerating, this,
            [this] { scrollViewDidEndDecelerating(_imageScrollView); });

    auto *content = new QWidget;
    // The content is kPageCount screens wide, so picture i starts at x = i × w.
    content->resize(kPageCount * w, h);
    const QStringList pictures = {QStringLiteral("打车"), QStringLiteral("拼车"), QStringLiteral("薪资查询")};
    for (int i = 0; i < pictures.size(); ++i) {
        auto *picture = new QLabel(content);
        picture->setPixmap(Images::named(pictures.at(i)));
        picture->setScaledContents(true);
        picture->setGeometry(i * w, 0, w, h);
    }

    // On the third page, moving with it.
    m_startButton = new QPushButton(QStringLiteral("立即体验"), content);
    // 2.5 × w is the horizontal middle of the third page, and subtracting half of the 110-pixel
    // width centres the button on it.
    m_startButton->setGeometry(int(2.5 * w) - 55, h - 80, 110, 33);
    StyleRole::set(m_startButton, StyleRole::WelcomeButton);
    connect(m_startButton, &QPushButton::clicked, this, &WelcomeViewController::showLoginViewController);
    _imageScrollView->setWidget(content);

    // The dots stay put while the pages move.
    for (int i = 0; i < kPageCount; ++i) {
        auto *dot = new QLabel(view());
        // Dots sit 14 pixels apart, with left edges at w/2 − 18, w/2 − 4 and w/2 + 10. The three
        // 8-pixel dots therefore span w/2 − 18 to w/2 + 18 and are centred.
        dot->setGeometry(w / 2 - 18 + 14 * i, h - 20, 8, 8);
        dot->setScaledContents(true);
        // Tags 10, 11 and 12 let the scroll handler and highlightedDot find each dot again by page
        // index.
        View::setTag(dot, kFirstDotTag + i);
        setDotHighlighted(dot, i == 0);
    }
}

void WelcomeViewController::setDotHighlighted(QLabel *dot, bool highlighted)
{
    dot->setProperty(kHighlighted, highlighted);
    dot->setPixmap(Images::named(highlighted ? QStringLiteral("point_on") : QStringLiteral("point")));
}

void WelcomeViewController::scrollViewDidEndDecelerating(PagingScrollView *scrollView)
{
    if (scrollView != _imageScrollView)
        return;
    const double width = scrollView->viewport()->width();
    // Rounds the offset to the nearest page. With width 375, offset 0 gives floor(−0.5) + 1 = 0,
    // offset 200 gives floor(0.03) + 1 = 1, and offset 750 gives floor(1.5) + 1 = 2.
    const int page = int(std::floor((scrollView->contentOffsetX() - width / 2) / width)) + 1;
    // Every dot is cleared first, so only the current page's dot ends up lit.
    for (int i = 0; i < kPageCount; ++i) {
        if (auto *dot = qobject_cast<QLabel *>(View::viewWithTag(view(), kFirstDotTag + i)))
            setDotHighlighted(dot, false);
    }
    if (auto *dot = qobject_cast<QLabel *>(View::viewWithTag(view(), kFirstDotTag + page)))
        setDotHighlighted(dot, true);
}

int WelcomeViewController::highlightedDot()
{
    for (int i = 0; i < kPageCount; ++i) {
        QWidget *dot = View::viewWithTag(view(), kFirstDotTag + i);
        if (dot && dot->property(kHighlighted).toBool())
            return i;
    }
    return -1;
}

void WelcomeViewController::showLoginViewController()
{
    UserInfoCache::shareApi()->setIsNotFirstUse(true);
    presentViewController(new NavigationController(new LoginViewController), true);
}
