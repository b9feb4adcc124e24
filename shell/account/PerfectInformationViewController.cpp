/*
 * Drives the profile form. viewDidLoad creates the two DTOs with this controller as their delegate
 * and builds the widgets; in onboarding mode it also asks for the bind order of the cached user's
 * staff number. Both DTOs report through the model delegate methods, which tell them apart by
 * pointer and pass each reply to its own handler. A picked picture goes through a separate request
 * model: the JPEG upload returns an md5, the avatar call then sends it, and avatarRequestFinished
 * marks the end of that chain on every path. Saving sends the form through the user-info DTO, and
 * in onboarding a success goes on as the skip button does.
 */
#include "shell/account/PerfectInformationViewController.h"

#include "core/api/ApiConstants.h"
#include "core/api/LoginDto.h"
#include "core/api/UserInfoDto.h"
#include "core/net/AFNetworkingApi.h"
#include "core/net/AppUtil.h"
#include "core/net/TTUrlRequestModel.h"
#include "core/session/UserInfoCache.h"
#include "core/ui/AppStyle.h"
#include "core/ui/FocusRing.h"
#include "core/ui/FormKeys.h"
#include "core/ui/RoundPicture.h"
#include "core/ui/StyleRole.h"
#include "core/ui/TTDatepickerView.h"
#include "core/ui/UIViewController_TTPopupView.h"
#include "core/util/NSData_md5.h"
#include "core/util/NumericText.h"
#include "core/wire/Refusal.h"
#include "core/wire/ReplyCode.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenSize.h"
#include "shell/account/AccountField.h"
#include "shell/account/AvatarSheet.h"
#include "shell/account/OnboardingExit.h"
#include "shell/account/PickerField.h"
#include "shell/account/RankViewController.h"

#include <QBuffer>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kRowX = AppStyle::kFormMargin;
constexpr int kLabelWidth = 60;
constexpr int kFieldX = kRowX + kLabelWidth;
// kFieldX is the margin plus the 60-wide title column, so kFieldWidth works out to kFormWidth -
// 60. Every field's right edge then lands on kRowX + kFormWidth, the same right edge as the save
// button.
constexpr int kFieldWidth = kRowX + AppStyle::kFormWidth - kFieldX;
constexpr int kHeadSize = 80;

// Adds a row's title in the left column at the given height, as tall as a field.
QLabel *rowTitle(const QString &text, int y, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    StyleRole::set(label, StyleRole::Text, StyleRole::Callout);
    label->setGeometry(kRowX, y, kLabelWidth, AppStyle::kFieldHeight);
    return label;
}

// Gives the error's message, or its numeric code when the message is empty, as text for the
// failure alert.
QString errorDescription(const TTError &error)
{
    return error.message.isEmpty() ? QString::number(error.code) : error.message;
}

} // namespace

PerfectInformationViewController::PerfectInformationViewController(QObject *parent) : CommonViewController(parent) {}

void PerfectInformationViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("完善资料"));
    // Both DTOs are children of this controller and report back here; initView must run before the
    // steps below, which fill its widgets.
    m_userInfoDto = new UserInfoDto(this);
    m_userInfoDto->addDelegate(this);
    m_loginDto = new LoginDto(this);
    m_loginDto->addDelegate(this);
    initView();
    // Only in onboarding: adds the skip button and sends the bind-order request whose reply
    // rightBtnClick uses later. Without a cached user, an empty staff number is sent.
    if (m_needRightBtn) {
        setRightBarButtonItemWithTitle_target_action(QStringLiteral("跳过"), this,
                                                     &PerfectInformationViewController::rightBtnClick);
        const std::optional<McUserModel> user = UserInfoCache::shareApi()->mcUserModel();
        m_loginDto->bindOrderGetWithStaffNo(user ? user->staffNo : QString());
    }
    // Prefills the form from the cached user. The birthday only goes on the picker field's title;
    // m_departDate stays empty until a date is picked.
    if (const std::optional<McUserModel> user = UserInfoCache::shareApi()->mcUserModel()) {
        m_headPicture->showUser(*user, RoundPicture::Placeholder::WomanOnlyForZero);
        m_nameLabel->setText(user->name);
        m_nickNameTextField->setText(user->nickName);
        m_emailTextField->setText(user->email);
        m_cityTextField->setText(user->city);
        m_birthdayButton->setText(user->birthday);
    }
    // The avatar sheet hands each picked picture to usePickedImage.
    m_avatarSheet = new AvatarSheet(this, [this](const Image &picture) { usePickedImage(picture); });
    // The date panel is kept hidden inside this view and shown by the popup helper; its delegate
    // calls come back to didSelectTime_formatDate and didCancel.
    m_ttDatepickerView = new TTDatepickerView(QRect(QPoint(), AppStyle::kDatePanelSize));
    m_ttDatepickerView->setParent(view());
    m_ttDatepickerView->hide();
    m_ttDatepickerView->setDelegate(this);
}

void PerfectInformationViewController::initView()
{
    QWidget *root = view();
    m_headButton = new QPushButton(root);
    m_headButton->setAccessibleName(QStringLiteral("更换头像"));
    // Centred horizontally, 16 from the top.
    m_headButton->setGeometry((ScreenSize::kWidth - kHeadSize) / 2, 16, kHeadSize, kHeadSize);
    m_headButton->setFlat(true);
    StyleRole::set(m_headButton, StyleRole::BareButton);
    FocusRing::setRound(m_headButton);
    // The button takes the taps; the picture on it fills its circle, drawn with a smooth edge.
    m_headPicture = new RoundPicture(m_headButton);
    m_headPicture->setGeometry(m_headButton->rect());
    m_headPicture->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_headButton, &QPushButton::clicked, this, &PerfectInformationViewController::headButtonPressed);

    // Rows go down from 112. The name row is a read-only label, and updateInformation sends no
    // name.
    int y = 112;
    rowTitle(QStringLiteral("姓名"), y, root);
    m_nameLabel = new QLabel(root);
    StyleRole::set(m_nameLabel, StyleRole::FormValueText, StyleRole::Callout);
    m_nameLabel->setGeometry(kFieldX, y, kFieldWidth, AppStyle::kFieldHeight);
    // Each call moves y one row down before placing its title and field. Nickname, e-mail and city
    // therefore take the second to fourth rows, and the birthday, added by hand, takes the fifth.
    const auto field = [&](const QString &title, const QString &placeholder) {
        y += AppStyle::kRowHeight;
        rowTitle(title, y, root);
        QLineEdit *edit = AccountField::make(placeholder, root);
        edit->setGeometry(kFieldX, y, kFieldWidth, AppStyle::kFieldHeight);
        return edit;
    };
    m_nickNameTextField = field(QStringLiteral("昵称"), QStringLiteral("请输入昵称"));
    m_emailTextField = field(QStringLiteral("邮箱"), QStringLiteral("请输入邮箱"));
    m_emailTextField->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_cityTextField = field(QStringLiteral("城市"), QStringLiteral("请输入所在城市"));
    y += AppStyle::kRowHeight;
    rowTitle(QStringLiteral("生日"), y, root);
    m_birthdayButton = new PickerField(QStringLiteral("请选择出生日期"), root);
    m_birthdayButton->setAccessibleName(QStringLiteral("选择生日"));
    m_birthdayButton->setGeometry(kFieldX, y, kFieldWidth, AppStyle::kFieldHeight);
    connect(m_birthdayButton, &QPushButton::clicked, this, &PerfectInformationViewController::bitthdayButtonPressed);

    // The save button sits 70 below the top of the birthday row and spans the full form width.
    m_commitButton = new QPushButton(QStringLiteral("保存"), root);
    StyleRole::set(m_commitButton, StyleRole::PrimaryButton, StyleRole::Callout);
    m_commitButton->setGeometry(kRowX, y + 70, AppStyle::kFormWidth, AppStyle::kTouchTarget);
    connect(m_commitButton, &QPushButton::clicked, this, &PerfectInformationViewController::commitButtonPressed);

    FormKeys::attach({m_nickNameTextField, m_emailTextField, m_cityTextField}, m_commitButton);
}

void PerfectInformationViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // Set again on each appearance, so the panel is in date mode whenever this screen shows.
    m_ttDatepickerView->datePicker()->setDatePickerMode(DatePicker::Mode::Date);
}

void PerfectInformationViewController::headButtonPressed()
{
    m_avatarSheet->show();
}

void PerfectInformationViewController::usePickedImage(const Image &image)
{
    // A null picture changes nothing. Otherwise the local bitmap is shown at once, before the
    // upload answers, with the picture's remoteImageUrl property cleared first.
    if (image.isNull())
        return;
    m_headPicture->setProperty("remoteImageUrl", QVariant());
    m_headPicture->setPixmap(QPixmap::fromImage(image.bitmap()));
    uploadRequest(image.bitmap());
}

QByteArray PerfectInformationViewController::uploadData(const QImage &image)
{
    // Encodes the picture as JPEG into memory at the given quality.
    const auto encode = [&image](int quality) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", quality);
        return bytes;
    };
    QByteArray data = encode(100);
    // Uses integer division. Under 1,000,000 bytes the full-quality data stays; 1,000,000 gives
    // factor 2 and quality 50; 1,600,000 gives factor 3 and quality 33; 5,000,000 gives factor 10
    // and quality 10.
    const qsizetype factor = data.size() / kUploadSizeStep;
    if (factor >= 2)
        data = encode(int(100 / factor));
    return data;
}

void PerfectInformationViewController::uploadRequest(const QImage &image)
{
    const QByteArray data = uploadData(image);
    FormFields fields = AppUtil::getCommonParam();
    // The md5 of the exact bytes sent goes along with the common parameters.
    fields.insert(QStringLiteral("md5"), NSData_md5::md5(data));
    fields.insert(QStringLiteral("apiName"), ApiConstants::uploadApiName);

    showLoading();
    // Only one request model is kept: any earlier one is deleted before the new one is made, and
    // setAvatar reuses this one for the follow-up call.
    delete m_uploadRequest;
    m_uploadRequest = new TTUrlRequestModel(this);
    QPointer<PerfectInformationViewController> self(this);
    m_uploadRequest->POST_baseUrl_parameters_filedatas_success_error_responseType(
        ApiConstants::uploadPath, AFNetworkingApi::shareApi()->baseUrl(), fields,
        {FileInfo{data, QStringLiteral("312.jpg"), QStringLiteral("image/jpeg")}},
        [self](QNetworkReply *, const QJsonValue &reply, const QVariant &) {
            // The callbacks hold a QPointer, so they do nothing once this controller is gone.
            if (!self)
                return;
            self->hideLoading();
            const QJsonObject answer = reply.toObject();
            // A reply with any code other than success ends the chain with the refusal text. Only
            // a success stores retData.md5 and goes on to setAvatar.
            if (answer.value(QStringLiteral("code")).toString() != ReplyCode::success) {
                self->showErrorWithMessage(refusalDescText(answer.value(QStringLiteral("code")).toString(),
                                                           answer.value(QStringLiteral("desc")).toString()));
                emit self->avatarRequestFinished();
                return;
            }
            self->m_md5 = answer.value(QStringLiteral("retData")).toObject().value(QStringLiteral("md5")).toString();
            self->setAvatar();
        },
        [self](QNetworkReply *, const TTError &) {
            if (!self)
                return;
            self->hideLoading();
            self->showErrorWithMessage(QStringLiteral("上传失败"));
            emit self->avatarRequestFinished();
        },
        nullptr);
}

// Reached from the upload's success callback, once m_uploadRequest exists and m_md5 holds the
// returned md5. The loading indicator is already hidden. A refusal shows its text, and either
// outcome emits avatarRequestFinished.
void PerfectInformationViewController::setAvatar()
{
    FormFields fields = AppUtil::getCommonParam();
    fields.insert(QStringLiteral("avatarMd5"), m_md5);
    QPointer<PerfectInformationViewController> self(this);
    m_uploadRequest->POST_parameters_success_error_responseType(
        ApiConstants::Path::userSetAvatar, fields,
        [self](QNetworkReply *, const QJsonValue &reply, const QVariant &) {
            if (!self)
                return;
            const QJsonObject answer = reply.toObject();
            if (answer.value(QStringLiteral("code")).toString() != ReplyCode::success)
                self->showErrorWithMessage(refusalDescText(answer.value(QStringLiteral("code")).toString(),
                                                           answer.value(QStringLiteral("desc")).toString()));
            emit self->avatarRequestFinished();
        },
        [self](QNetworkReply *, const TTError &) {
            if (!self)
                return;
            self->showErrorWithMessage(QStringLiteral("上传失败"));
            emit self->avatarRequestFinished();
        },
        nullptr);
}

void PerfectInformationViewController::bitthdayButtonPressed()
{
    // The picker opens on the birthday shown, when there is one.
    const QDate shown = QDate::fromString(m_birthdayButton->text(), kDateFormat);
    // The title must be in yyyyMMdd form, such as "19900315". Any other text, or an empty title,
    // fails isValid, and the picker keeps its previous date.
    if (shown.isValid())
        m_ttDatepickerView->datePicker()->setDate(QDateTime(shown, QTime(0, 0)));
    // Presented over the navigation controller with a fade.
    UIViewController_TTPopupView::presentPopupView_animationType(navigationController(), m_ttDatepickerView,
                                                                 UIViewController_TTPopupView::Fade);
}

void PerfectInformationViewController::didSelectTime_formatDate(const QDateTime &date, const QString &)
{
    // The picked date sets both the field's title, in yyyyMMdd, and m_departDate, which
    // updateInformation sends; the formatted-string argument is ignored.
    m_birthdayButton->setText(date.toString(kDateFormat));
    m_departDate = date.date();
    UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(navigationController(),
                                                                              UIViewController_TTPopupView::Fade);
}

void PerfectInformationViewController::didCancel()
{
    // Cancelling only closes the panel; the field and m_departDate keep their values.
    UIViewController_TTPopupView::dismissPopupViewControllerWithanimationType(navigationController(),
                                                                              UIViewController_TTPopupView::Fade);
}

void PerfectInformationViewController::commitButtonPressed()
{
    // Moving focus to the view ends editing in the text fields.
    view()->setFocus();
    QString nickName = m_nickNameTextField->text();
    // Spaces and tabs are removed only for this check. A nickname of blanks is refused, while the
    // text actually sent keeps its spaces.
    nickName.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    if (nickName.isEmpty()) {
        showErrorWithMessage(QStringLiteral("请输入昵称"));
        return;
    }
    updateInformation();
}

void PerfectInformationViewController::updateInformation()
{
    // Name, mobile phone and check code are sent empty. Sex comes from the cached user, the
    // birthday only when one was picked on this screen, and the avatar md5 is empty unless an
    // upload succeeded.
    const std::optional<McUserModel> user = UserInfoCache::shareApi()->mcUserModel();
    m_userInfoDto->enrichUserInfoWithName_nickName_mobilePhone_email_sex_city_birthday_avatarMd5_checkCode(
        QString(), m_nickNameTextField->text(), QString(), m_emailTextField->text(), user ? user->sex : QString(),
        m_cityTextField->text(), m_departDate ? m_departDate->toString(kDateFormat) : QString(), m_md5, QString());
}

void PerfectInformationViewController::modelDidStartLoad(TTModel *)
{
    showLoading();
}

void PerfectInformationViewController::modelDidFinishLoad(TTModel *model)
{
    hideLoading();
    // The two DTOs are told apart by pointer; any other model is reported as unrecognised.
    if (model == m_userInfoDto)
        dealUserInfoDtoResponse();
    else if (model == m_loginDto)
        dealLoginDtoResponse();
    else
        showErrorWithMessage(QStringLiteral("未识别接口模型"));
}

void PerfectInformationViewController::model_didFailLoadWithError(TTModel *, const TTError &error)
{
    // A failure from either DTO gets the same alert, with the error's message or code appended.
    hideLoading();
    showErrorWithMessage(QStringLiteral("请求失败联系管理员%1").arg(errorDescription(error)));
}

void PerfectInformationViewController::dealUserInfoDtoResponse()
{
    const EnricUserInfoResponseModel &reply = m_userInfoDto->enricUserInfoResponseModel;
    // A refusal shows its text and stops there, so onboarding does not move on.
    if (!isSuccessCode(reply.code)) {
        showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    showSuccessWithMessage(QStringLiteral("更新成功"));
    // A success without a user record leaves the cached user as it was.
    if (reply.retData.mcUser != McUserModel{})
        UserInfoCache::shareApi()->setMcUserModel(reply.retData.mcUser);
    // In onboarding, a saved profile continues exactly as a skip would.
    if (m_needRightBtn)
        rightBtnClick();
}

void PerfectInformationViewController::dealLoginDtoResponse()
{
    const BindOrderResponseModel &reply = m_loginDto->bindOrderResponseModel;
    if (!isSuccessCode(reply.code)) {
        showErrorWithMessage(refusalText(reply.code, reply.desc));
        return;
    }
    // Stored for rightBtnClick and the rank page; a refused reply leaves both as they were.
    m_bindOrderString = reply.retData.bindOrder;
    m_doWinString = reply.retData.doWin;
}

void PerfectInformationViewController::rightBtnClick()
{
    // A bind order below 1, such as "0", goes straight home. A value like "5" pushes the rank page
    // with that number and the win flag.
    if (NumericText::intValue(m_bindOrderString) < 1) {
        showHomePageView();
        return;
    }
    auto *rank = new RankViewController;
    rank->setRankNum(m_bindOrderString);
    rank->setDoWin(m_doWinString);
    navigationController()->pushViewController(rank, true);
}

void PerfectInformationViewController::showHomePageView()
{
    OnboardingExit::showHomePageView(this);
}
