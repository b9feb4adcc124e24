#pragma once

#include <QLabel>
#include <QWidget>

// One row of a TableView. Screens subclass it or fill the default text and image labels;
// the table reuses a cell for another row of the same reuse identifier once it scrolls away.
class TableViewCell : public QWidget
{
    Q_OBJECT
public:
    enum class SelectionStyle { None, Default };
    enum class AccessoryType { None, DisclosureIndicator };

    explicit TableViewCell(const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    QString reuseIdentifier() const { return m_reuseIdentifier; }

    // Made on first use; shows plain text only.
    QLabel *textLabel();

    void setSelectionStyle(SelectionStyle style);
    void setAccessoryType(AccessoryType type);

    bool isSelected() const { return m_selected; }
    // The table calls this on selection changes; subclasses restyle themselves after the base.
    virtual void setSelected_animated(bool selected, bool animated);
    // Called when the table hands the cell out again for another row.
    virtual void prepareForReuse() {}

    void setShowsSeparator(bool shows);
    // Where the separator line starts from the left edge; at the text's margin by default.
    void setSeparatorInset(int left);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutDefaultLabels();

    QString m_reuseIdentifier;
    QLabel *m_textLabel = nullptr;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    AccessoryType m_accessoryType = AccessoryType::None;
    bool m_selected = false;
    bool m_showsSeparator = true;
    int m_separatorInset;
};
