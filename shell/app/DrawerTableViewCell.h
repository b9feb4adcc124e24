#pragma once

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <QPixmap>

class QLabel;

// A row of the drawer menu: icon and title, yellow and lit while selected, white otherwise.
class DrawerTableViewCell : public TableViewCell
{
    Q_OBJECT
public:
    static inline const QString kReuseIdentifier = QStringLiteral("DrawerTableViewCell");

    explicit DrawerTableViewCell(QWidget *parent = nullptr);

    // Icon and title of the menu row; rows past the menu are left as they are.
    void setCurrentIndexPath(const IndexPath &indexPath);
    void setSelected_animated(bool selected, bool animated) override;

    QLabel *rightTextView() const { return m_rightTextView; }
    bool isIconHighlighted() const { return m_highlighted; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showIcon(bool highlighted);
    // The title in the chosen row's yellow, or white.
    void showTitleChosen(bool chosen);

    QLabel *m_leftImageView;
    QLabel *m_rightTextView;
    QPixmap m_normalIcon;
    QPixmap m_highlightedIcon;
    bool m_highlighted = false;
};
