#pragma once

#include "core/ui/CommonViewController.h"

#include "platform/ui/ImageSequenceView.h"

#include <QPointer>
#include <QPushButton>

// The onboarding's rank page: in which place the user bound the phone and, for a winner, the
// win animation. Entering builds the home container.
class RankViewController : public CommonViewController
{
    Q_OBJECT
public:
    static constexpr int kDimmingViewTag = 100;
    static constexpr double kFirstSequenceSeconds = 1.5;
    static constexpr double kLoopSeconds = 0.5;
    static constexpr double kFadeSeconds = 0.3;

    explicit RankViewController(QObject *parent = nullptr);

    void setRankNum(const QString &rankNum) { m_rankNum = rankNum; }
    QString rankNum() const { return m_rankNum; }
    void setDoWin(const QString &doWin) { m_doWin = doWin; }

    void viewDidLoad() override;
    void initView() override;
    void viewWillAppear(bool animated) override;

    // The enter button.
    void addAction();
    // The win animation's close button.
    void btnAction();
    // After the first sequence: the three-frame loop.
    void newGif();
    void showHomePageView();

    QLabel *rankLabel() const { return m_rankLabel; }
    QPushButton *enterButton() const { return m_enterButton; }
    // Null when no animation shows.
    ImageSequenceView *animationView() const { return m_animationView; }
    QPushButton *closeButton() const { return m_closeButton; }

private:
    void playWinAnimation();

    QString m_rankNum;
    QString m_doWin;
    QLabel *m_background = nullptr;
    QLabel *m_rankLabel = nullptr;
    QPushButton *m_enterButton = nullptr;
    QPointer<ImageSequenceView> m_animationView;
    QPointer<QPushButton> m_closeButton;
};
