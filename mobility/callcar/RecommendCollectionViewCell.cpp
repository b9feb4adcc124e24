/*
 * Builds one fixed-height grid cell showing a driver: a picture loaded from a URL, a selection
 * mark over the picture's lower-right corner, the name, the car number and a read-only rating bar.
 * setModel fills every part and clears the mark. setMarked and isMarked use the mark's visibility
 * as the only selection state. resizeEvent centres everything on the cell's width, and a release
 * inside the cell emits tapped with the cell itself.
 */
#include "mobility/callcar/RecommendCollectionViewCell.h"

#include "core/ui/AppStyle.h"
#include "core/ui/StyleRole.h"
#include "core/ui/TTRatingbar.h"
#include "platform/ui/Images.h"
#include "platform/ui/RemoteImage.h"

#include <QLabel>
#include <QMouseEvent>

namespace {
// The sheet rounds the picture's frame to a disc of this size.
constexpr int kPictureSize = AppStyle::kDriverPictureSize;
constexpr int kMarkSize = 20;
constexpr int kBarWidth = 70;
constexpr int kBarHeight = 14;
} // namespace

RecommendCollectionViewCell::RecommendCollectionViewCell(QWidget *parent) : QWidget(parent)
{
    m_driverImageView = new QLabel(this);
    m_driverImageView->setScaledContents(true);
    StyleRole::set(m_driverImageView, StyleRole::AvatarFrame);

    m_selectImageView = new QLabel(this);
    m_selectImageView->setScaledContents(true);
    m_selectImageView->setPixmap(Images::named(QStringLiteral("mark_selected")));
    // The mark stays hidden until setMarked shows it, and isMarked reads this visibility.
    m_selectImageView->hide();

    m_driverNameLabel = new QLabel(this);
    m_driverNameLabel->setAlignment(Qt::AlignCenter);
    StyleRole::set(m_driverNameLabel, StyleRole::Text, StyleRole::Footnote);
    m_driverNumerLabel = new QLabel(this);
    m_driverNumerLabel->setAlignment(Qt::AlignCenter);
    StyleRole::set(m_driverNumerLabel, StyleRole::TertiaryText, StyleRole::Tiny);

    m_driverRatingBar = new TTRatingbar(QRect(0, 0, kBarWidth, kBarHeight), this);
    // Disabled so the bar only displays the score and takes no input.
    m_driverRatingBar->setEnabled(false);
    resize(106, kHeight);
}

void RecommendCollectionViewCell::setModel(const McDriverModel &model)
{
    m_model = model;
    m_driverNameLabel->setText(model.name);
    m_driverRatingBar->setRating(TTRatingbar::ratingForScore(model.score));
    m_driverNumerLabel->setText(model.carInfo.carNo);
    RemoteImage::setImage(m_driverImageView, QUrl(model.headPic), QPixmap());
    // A newly assigned driver always starts unmarked.
    setMarked(false);
}

void RecommendCollectionViewCell::setMarked(bool marked)
{
    m_selectImageView->setVisible(marked);
}

bool RecommendCollectionViewCell::isMarked() const
{
    // Uses isHidden rather than isVisible, so the answer holds even while the cell itself is not
    // shown.
    return !m_selectImageView->isHidden();
}

void RecommendCollectionViewCell::resizeEvent(QResizeEvent *)
{
    const int w = width();
    m_driverImageView->setGeometry((w - kPictureSize) / 2, 6, kPictureSize, kPictureSize);
    // The mark's right and bottom edges sit 4 past the picture's right and bottom edges.
    m_selectImageView->setGeometry((w + kPictureSize) / 2 - kMarkSize + 4, 6 + kPictureSize - kMarkSize + 4, kMarkSize,
                                   kMarkSize);
    m_driverNameLabel->setGeometry(0, 60, w, 18);
    m_driverNumerLabel->setGeometry(0, 78, w, 16);
    // The bar is centred: for width 106 the 70-wide bar starts at 18, and its bottom at 112 stays
    // inside the 120 height.
    m_driverRatingBar->setGeometry((w - kBarWidth) / 2, 98, kBarWidth, kBarHeight);
}

void RecommendCollectionViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged out of the cell before release emits nothing.
    if (rect().contains(event->position().toPoint()))
        emit tapped(this);
}
