#pragma once

#include "core/api/CallcarDto.h"
#include "core/api/CarpoolDto.h"
#include "core/ui/CommonViewController.h"
#include "core/ui/TTDatepickerDelegate.h"
#include "core/wire/CarpoolAddRequestModel.h"
#include "core/wire/CarpoolModel.h"
#include "platform/ui/ActionSheet.h"

#include <QDateTime>
#include <QPointer>

#include <functional>

class QLabel;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
#include "core/ui/TTDatepickerView.h"

// "创建拼车": the form of a new carpool (route, free seats, a remark of at most 20 characters,
// departure time). Once the server has created it, a sheet offers to call a car for it; the
// booked order then shows in the order list.
//
// A carpool is created once per form: after it exists, the create button offers the sheet
// again instead of sending the form a second time.
class CarpoolCreateViewController : public CommonViewController, public TTDatepickerDelegate, public ActionSheetDelegate
{
    Q_OBJECT
public:
    static inline const QString kFromPrefix = QStringLiteral("出发地：");
    static inline const QString kToPrefix = QStringLiteral("目的地：");
    static inline const QString kDepartHint = QStringLiteral("请输入出发时间");
    static inline const QString kRemarkTooLong = QStringLiteral("说明信息做多20个字哦~");
    static inline const QString kCallCarTitle = QStringLiteral("叫车");
    static inline const QString kHaveCarTitle = QStringLiteral("我已有车");

    explicit CarpoolCreateViewController(QObject *parent = nullptr);
    ~CarpoolCreateViewController() override;

    void setBlock(std::function<void()> block) { m_block = std::move(block); }

    void viewDidLoad() override;
    void initView() override;

    // Actions.
    void selectPlaceButtonPress();
    void selectTimeButtonPress();
    void addeExplainButtonPress(QPushButton *sender);
    void creatCarpoolButtonPress();
    void textViewDidChange();

    void didSelectTime_formatDate(const QDateTime &date, const QString &formatDate) override;
    void didCancel() override;
    void actionSheet_clickedButtonAtIndex(ActionSheet *actionSheet, int buttonIndex) override;
    void modelDidStartLoad(TTModel *model) override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    // The first failing check of the form, or empty when it may be sent.
    QString formError() const;
    // The seats text read as a number the way the check reads it: leading blanks, an optional
    // sign, digits; 0 when no number starts it; large numbers saturate.
    static qint64 leadingInteger(const QString &text);

    // Parts the tests reach.
    const CarpoolAddRequestModel &request() const { return m_request; }
    void setRequest(const CarpoolAddRequestModel &request);
    const CarpoolModel &carpool() const { return m_carpool; }
    bool hasCarpool() const { return m_hasCarpool; }
    QLabel *fromLabel() const { return m_fromLabel; }
    QLabel *toLabel() const { return m_toLabel; }
    QLineEdit *placeTextfield() const { return m_placeTextfield; }
    QPlainTextEdit *explainTextView() const { return m_explainTextView; }
    QList<QPushButton *> phraseButtons() const { return m_phraseButtons; }
    QLabel *departTimeLabel() const { return m_departTimeLabel; }
    QPushButton *createCarppoolButton() const { return m_createCarppoolButton; }
    ActionSheet *actionSheet() const { return m_actionSheet; }

private:
    void initialize();
    // The form, part by part from the top.
    QWidget *buildPlacesButton();
    QWidget *buildSeatsRow();
    QWidget *buildRemarkRow();
    QWidget *buildTimeButton();
    QLayout *buildCreateBar();
    void commitToCreate();
    void createCallCarOrder();
    void carpoolDtoFinished();
    void callcarDtoFinished();
    void showCreatedSheet();
    void leave();

    CarpoolAddRequestModel m_request;
    std::function<void()> m_block;
    CarpoolModel m_carpool;
    bool m_hasCarpool = false;
    bool m_busy = false;
    QDateTime m_departDate;
    CarpoolDto *m_carpoolDto = nullptr;
    CallcarDto *m_callcarDto = nullptr;
    QPointer<TTDatepickerView> m_ttDatepickerView;
    QPointer<ActionSheet> m_actionSheet;

    QPushButton *m_selectPlaceButton = nullptr;
    QLabel *m_fromLabel = nullptr;
    QLabel *m_toLabel = nullptr;
    QLineEdit *m_placeTextfield = nullptr;
    QPlainTextEdit *m_explainTextView = nullptr;
    QList<QPushButton *> m_phraseButtons;
    QPushButton *m_selectTimeButton = nullptr;
    QLabel *m_departTimeLabel = nullptr;
    QPushButton *m_createCarppoolButton = nullptr;
};
