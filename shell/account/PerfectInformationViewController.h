#pragma once

#include "core/ui/CommonViewController.h"
#include "core/ui/TTDatepickerDelegate.h"
#include "platform/ui/Image.h"

#include <QDateTime>
#include <optional>

class LoginDto;
class AvatarSheet;
class QLabel;
class QLineEdit;
class PickerField;
class QPushButton;
class RoundPicture;
class TTDatepickerView;
class TTUrlRequestModel;
class UserInfoDto;

// Completes (onboarding, with "跳过") or edits the profile: picture, nickname, e-mail, city and
// birthday. A new picture is uploaded at once and then set as the avatar.
class PerfectInformationViewController : public CommonViewController, public TTDatepickerDelegate
{
    Q_OBJECT
public:
    static inline const QString kDateFormat = QStringLiteral("yyyyMMdd");
    // Pictures from this many bytes up are encoded again at a lower quality.
    static constexpr int kUploadSizeStep = 500000;

    explicit PerfectInformationViewController(QObject *parent = nullptr);

    // Onboarding mode; set before the view loads.
    bool needRightBtn() const { return m_needRightBtn; }
    void setNeedRightBtn(bool need) { m_needRightBtn = need; }

    void viewDidLoad() override;
    void initView() override;
    void viewWillAppear(bool animated) override;

    void headButtonPressed();
    void bitthdayButtonPressed();
    void commitButtonPressed();
    // The skip button; also what follows a successful update in onboarding.
    void rightBtnClick();

    void didSelectTime_formatDate(const QDateTime &date, const QString &formatDate) override;
    void didCancel() override;

    void modelDidStartLoad(TTModel *model) override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    // Takes a picked picture: straightened, shown on the button and uploaded.
    void usePickedImage(const Image &image);
    // The JPEG bytes sent for a picture: full quality, or quality 1/n for n = bytes / 500000
    // when that is 2 or more.
    static QByteArray uploadData(const QImage &image);

    QPushButton *headButton() const { return m_headButton; }
    RoundPicture *headPicture() const { return m_headPicture; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLineEdit *nickNameTextField() const { return m_nickNameTextField; }
    QLineEdit *emailTextField() const { return m_emailTextField; }
    QLineEdit *cityTextField() const { return m_cityTextField; }
    PickerField *birthdayButton() const { return m_birthdayButton; }
    QPushButton *commitButton() const { return m_commitButton; }
    TTDatepickerView *datepickerView() const { return m_ttDatepickerView; }
    QString bindOrderString() const { return m_bindOrderString; }
    QString uploadedMd5() const { return m_md5; }

signals:
    // The picture upload and the avatar call that follows it are over, either way.
    void avatarRequestFinished();

private:
    void updateInformation();
    void uploadRequest(const QImage &image);
    void setAvatar();
    void dealUserInfoDtoResponse();
    void dealLoginDtoResponse();
    void showHomePageView();

    bool m_needRightBtn = false;
    UserInfoDto *m_userInfoDto = nullptr;
    LoginDto *m_loginDto = nullptr;
    TTUrlRequestModel *m_uploadRequest = nullptr;
    AvatarSheet *m_avatarSheet = nullptr;
    TTDatepickerView *m_ttDatepickerView = nullptr;
    QString m_bindOrderString;
    QString m_doWinString;
    std::optional<QDate> m_departDate;
    QString m_md5;

    QPushButton *m_headButton = nullptr;
    RoundPicture *m_headPicture = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_nickNameTextField = nullptr;
    QLineEdit *m_emailTextField = nullptr;
    QLineEdit *m_cityTextField = nullptr;
    PickerField *m_birthdayButton = nullptr;
    QPushButton *m_commitButton = nullptr;
};
