#include "mobility/map/SelectMapWidgets.h"

#include "platform/ui/Color.h"
#include "platform/ui/Images.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace SelectMapWidgets {

QLabel *makeLabel(QWidget *parent, const QRect &frame, int pixelSize, quint32 rgb)
{
    auto *label = new QLabel(parent);
    label->setGeometry(frame);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: %1; }")
                             .arg(Color::fromRGB(rgb).name()));
    return label;
}

QLabel *makeImage(QWidget *parent, const QString &name, const QRect &frame)
{
    auto *image = new QLabel(parent);
    image->setGeometry(frame);
    image->setPixmap(Images::named(name));
    image->setScaledContents(true);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

QWidget *makeLine(QWidget *parent, const QRect &frame, quint32 rgb)
{
    auto *line = new QLabel(parent);
    line->setGeometry(frame);
    line->setStyleSheet(QStringLiteral("QLabel { background: %1; }").arg(Color::fromRGB(rgb).name()));
    return line;
}

QLineEdit *makeField(QWidget *parent, int pixelSize)
{
    auto *field = new QLineEdit(parent);
    field->setFrame(false);
    QFont font = field->font();
    font.setPixelSize(pixelSize);
    field->setFont(font);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #2F2F2F; }"));
    return field;
}

QPushButton *makeButton(QWidget *parent, const QString &title, quint32 rgb)
{
    auto *button = new QPushButton(title, parent);
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; font-size: 16px; }"
                                         "QPushButton:pressed { background: %2; }")
                              .arg(Color::fromRGB(rgb).name(), Color::fromRGB(rgb).darker(115).name()));
    return button;
}

} // namespace SelectMapWidgets
