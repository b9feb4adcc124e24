/*
 * Shows one fetched picture at a fixed square size, with a hint line under it. The address is
 * given at construction and defaults to the configured one. Loading starts in viewDidLoad with an
 * empty placeholder. The callback swaps in the built-in picture on failure, and for either outcome
 * it sets m_settled and emits imageSettled.
 */
#include "shell/personal/QRcodeViewController.h"

#include "core/ui/StyleRole.h"
#include "platform/ui/Images.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RemoteImage.h"

#include <QLabel>
#include <QVBoxLayout>

QRcodeViewController::QRcodeViewController(const QUrl &imageUrl, QObject *parent)
    : CommonViewController(parent), m_imageUrl(imageUrl)
{}

void QRcodeViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("二维码"));
    // The personal centre hides the bar; this page has a title and a way back.
    if (NavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, true);

    m_qrCodeImageView = new QLabel(view());
    // The fixed size keeps the square at kCodeSize even before any picture arrives.
    m_qrCodeImageView->setFixedSize(kCodeSize, kCodeSize);
    m_qrCodeImageView->setScaledContents(true);
    m_qrCodeImageView->setAccessibleName(QStringLiteral("二维码"));

    auto *hint = new QLabel(QStringLiteral("扫一扫，下载员工用车"), view());
    hint->setAlignment(Qt::AlignCenter);
    StyleRole::set(hint, StyleRole::SecondaryText, StyleRole::Body);

    auto *layout = new QVBoxLayout(view());
    // A top margin of 60 and a closing stretch push the code and hint to the top.
    layout->setContentsMargins(0, 60, 0, 0);
    layout->setSpacing(20);
    layout->addWidget(m_qrCodeImageView, 0, Qt::AlignHCenter);
    layout->addWidget(hint);
    layout->addStretch(1);

    // The empty placeholder leaves the square blank while loading.
    RemoteImage::setImage(m_qrCodeImageView, m_imageUrl, QPixmap(), [this](bool arrived) {
        if (!arrived)
            m_qrCodeImageView->setPixmap(Images::named(QStringLiteral("downStaff")));
        m_settled = true;
        emit imageSettled();
    });
}
