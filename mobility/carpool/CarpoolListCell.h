#pragma once

#include "core/wire/CarpoolModel.h"
#include "platform/ui/TableViewCell.h"

class QLabel;
class RoundPicture;

// One row of the carpool list: the creator's picture and name, start and destination, the
// free seats, the departure time and, for a carpool that is over, the expired badge.
class CarpoolListCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("CarpoolListCell");
    static constexpr int kHeight = 104;
    static constexpr int kAvatarSize = 30;

    explicit CarpoolListCell(QWidget *parent = nullptr);
    void setCarpoolModel(const CarpoolModel &carpool);

    QLabel *userNameLabel() const { return m_userNameLabel; }
    QLabel *expireImageView() const { return m_expireImageView; }
    QLabel *beginPlaceLabel() const { return m_beginPlaceLabel; }
    QLabel *remainSeatLabel() const { return m_remainSeatLabel; }
    QLabel *beginTimeLabel() const { return m_beginTimeLabel; }
    QLabel *toPlaceLabel() const { return m_toPlaceLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    RoundPicture *m_userImageView;
    QLabel *m_userNameLabel;
    QLabel *m_expireImageView;
    QLabel *m_fromMark;
    QLabel *m_beginPlaceLabel;
    QLabel *m_toMark;
    QLabel *m_toPlaceLabel;
    QLabel *m_remainSeatLabel;
    QLabel *m_timeMark;
    QLabel *m_beginTimeLabel;
};
