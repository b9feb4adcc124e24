/*
 * Small factories for the place-selection widgets. Each makes a child of `parent`, so the parent
 * owns and deletes it, and gives it its geometry and a StyleRole look.
 */
#include "mobility/map/SelectMapWidgets.h"

#include "platform/ui/Images.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace SelectMapWidgets {

QLabel *makeLabel(QWidget *parent, const QRect &frame, StyleRole::TextSize size, StyleRole::Role role)
{
    auto *label = new QLabel(parent);
    label->setGeometry(frame);
    StyleRole::set(label, role, size);
    return label;
}

QLabel *makeImage(QWidget *parent, const QString &name, const QRect &frame)
{
    auto *image = new QLabel(parent);
    image->setGeometry(frame);
    image->setPixmap(Images::named(name));
    image->setScaledContents(true);
    // Lets taps pass through the picture to the widgets under it.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    return image;
}

QWidget *makeLine(QWidget *parent, const QRect &frame, StyleRole::Role role)
{
    // A plain QLabel with no text; its fill comes from the style role alone.
    auto *line = new QLabel(parent);
    line->setGeometry(frame);
    StyleRole::set(line, role);
    return line;
}

QLineEdit *makeField(QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    // Frameless, so the field's whole look comes from the MapField role.
    field->setFrame(false);
    StyleRole::set(field, StyleRole::MapField, StyleRole::Callout);
    return field;
}

QPushButton *makeButton(QWidget *parent, const QString &title, StyleRole::Role role)
{
    auto *button = new QPushButton(title, parent);
    StyleRole::set(button, role, StyleRole::Headline);
    return button;
}

} // namespace SelectMapWidgets
