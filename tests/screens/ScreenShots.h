#pragma once

#include <QDir>
#include <QImage>
#include <QString>

class QWidget;

// Where the tour's pictures go: PNG files at twice the window's size in a folder, or (smoke
// mode) nowhere, the window still painted so that a screen that cannot paint fails the tour.
class ScreenShots
{
public:
    static constexpr qreal kPixelRatio = 2.0;

    // The folder to write to; empty: smoke mode.
    static void setFolder(const QString &folder);
    static bool isSmoke();

    // The whole window as a person sees it, painted at kPixelRatio.
    static QImage render(QWidget *window);
    // Paints the window and writes NAME.png; false when it painted nothing or could not write.
    static bool shoot(QWidget *window, const QString &name);

    // The message a tour fails with when a screen did not come up.
    static std::string unreachable(const QString &name);
};
