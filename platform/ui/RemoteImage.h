#pragma once

#include <QPixmap>
#include <QUrl>

class QLabel;

// The remote-image loader: a label shows its placeholder at once and the picture at the
// address once it has arrived. Pictures are kept in memory for the run, by address; a label
// given another address meanwhile never receives the older picture.
namespace RemoteImage {
void setImageWithURL_placeholderImage(QLabel *label, const QUrl &url, const QPixmap &placeholder = {});
} // namespace RemoteImage
