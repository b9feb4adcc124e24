#pragma once

#include "core/ui/CommonViewController.h"
#include "core/wire/FeedbackUserInfoRequestModel.h"
#include "core/wire/OrderModel.h"

#include <QList>
#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class UserInfoDto;

// "意见反馈": a feedback text of a chosen kind, or, when opened for an order, a complaint about
// that order (its kind fixed). Only a successful send closes the screen.
class FeedbackViewController : public CommonViewController
{
    Q_OBJECT
public:
    // One feedback kind: its option tag in the chooser, its wire value and the name shown.
    struct FeedType
    {
        const char *moduleType;
        const char *name;
    };
    static const QList<FeedType> &feedTypes();
    static constexpr int kComplaintTag = 4;
    static constexpr int kPopupWidth = 260;
    static constexpr int kPopupHeight = 233;
    static constexpr int kComplaintPopupHeight = 250;
    static constexpr double kChooserCloseSeconds = 0.5;

    explicit FeedbackViewController(QObject *parent = nullptr);

    // Before the screen is shown: makes it a complaint about this order.
    void setOrdeModel(const OrderModel &order) { m_ordeModel = order; }
    const std::optional<OrderModel> &ordeModel() const { return m_ordeModel; }

    void viewDidLoad() override;
    void initView() override;
    void viewWillAppear(bool animated) override;

    void typeButtonPressed();
    // `tag`: the pressed option's tag; one outside the kinds changes nothing.
    void typeConfirmButtonPressed(int tag);
    void commitButtonPressed();
    void feedbackCommit();
    void textViewDidChange();

    void modelDidStartLoad(TTModel *model) override;
    void modelDidFinishLoad(TTModel *model) override;
    void model_didFailLoadWithError(TTModel *model, const TTError &error) override;

    QString feedTypeString() const { return m_feedTypeString; }
    QPlainTextEdit *contentTextView() const { return m_contentTextView; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QPushButton *typeButton() const { return m_typeButton; }
    QWidget *typePopView() const { return m_typePopView; }
    QLabel *dispalyTypeLabel() const { return m_dispalyTypeLabel; }
    QPushButton *optionButton(int tag) const { return m_optionButtons.value(tag); }
    QLabel *selectTypeImageView(int tag) const { return m_selectTypeImageViews.value(tag); }
    QPushButton *commitButton() const { return m_commitButton; }

private:
    // The screen, part by part from the top, and the chooser of kinds.
    QLabel *buildTypeRow();
    void buildTextArea();
    void buildCommitButton();
    QWidget *makeTypePopView();

    std::optional<OrderModel> m_ordeModel;
    QString m_feedTypeString;
    UserInfoDto *m_userInfoDto = nullptr;
    FeedbackUserInfoRequestModel m_feedbackUserInfoRequestModel;
    QPlainTextEdit *m_contentTextView = nullptr;
    QLabel *m_contentLabel = nullptr;
    QPushButton *m_typeButton = nullptr;
    QWidget *m_typePopView = nullptr;
    QLabel *m_dispalyTypeLabel = nullptr;
    QList<QPushButton *> m_optionButtons;
    QList<QLabel *> m_selectTypeImageViews;
    QPushButton *m_commitButton = nullptr;
};
