#pragma once

#include "core/ui/CommonViewController.h"
#include "core/util/AppConfig.h"

#include <QUrl>

class QLabel;

// "二维码": the code through which colleagues download the application, fetched from its own
// address (a setting apart from the API server); the built-in picture when it cannot be loaded.
class QRcodeViewController : public CommonViewController
{
    Q_OBJECT
public:
    static constexpr int kCodeSize = 220;

    explicit QRcodeViewController(const QUrl &imageUrl = AppConfig::shared().qrImageUrl, QObject *parent = nullptr);

    void viewDidLoad() override;

    QLabel *qrCodeImageView() const { return m_qrCodeImageView; }
    // True once the picture (the fetched one or the built-in one) is shown.
    bool isImageSettled() const { return m_settled; }

signals:
    void imageSettled();

private:
    QUrl m_imageUrl;
    QLabel *m_qrCodeImageView = nullptr;
    bool m_settled = false;
};
