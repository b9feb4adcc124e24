#pragma once

#include "core/wire/McDriverModel.h"

#include <QWidget>

class QLabel;
class TTRatingbar;

// One driver of the driver chooser's grid: picture, name, car number, rating, and the mark
// shown while the driver is the chosen one. A tap reports the cell.
class RecommendCollectionViewCell : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 120;

    explicit RecommendCollectionViewCell(QWidget *parent = nullptr);

    void setModel(const McDriverModel &model);
    const McDriverModel &model() const { return m_model; }
    void setMarked(bool marked);
    bool isMarked() const;

    TTRatingbar *driverRatingBar() const { return m_driverRatingBar; }

signals:
    void tapped(RecommendCollectionViewCell *cell);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QLabel *m_selectImageView;
    QLabel *m_driverImageView;
    QLabel *m_driverNameLabel;
    QLabel *m_driverNumerLabel;
    TTRatingbar *m_driverRatingBar;
    McDriverModel m_model;
};
