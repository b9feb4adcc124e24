#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class RoundPicture;
class TTRatingbar;
struct McUserModel;

// The red top of the personal centre and of the user detail: a back button, the round
// picture, the nickname, one line under it and the stars.
class ProfileHeader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 196;
    static constexpr int kPictureSize = 80;

    explicit ProfileHeader(QWidget *parent = nullptr);

    // The stars show the user's credits on the score scale and take no touches.
    void showUser(const McUserModel &user, const QString &secondLine);

    QPushButton *backButton() const { return m_backButton; }
    RoundPicture *headImageView() const { return m_headImageView; }
    QLabel *nickNameLabel() const { return m_nickNameLabel; }
    QLabel *secondLineLabel() const { return m_secondLineLabel; }
    TTRatingbar *ratingBar() const { return m_ratingBar; }

signals:
    void headImageTapped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *m_backButton = nullptr;
    RoundPicture *m_headImageView = nullptr;
    QLabel *m_nickNameLabel = nullptr;
    QLabel *m_secondLineLabel = nullptr;
    TTRatingbar *m_ratingBar = nullptr;
};
