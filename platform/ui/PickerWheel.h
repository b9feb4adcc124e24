#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class ViewAnimation;

// One turning column of the phone's picker: rows of text on a wheel that always comes to rest
// with one row, the selected one, in the marked band across its middle. It turns by the mouse
// wheel (a row a notch), by a drag (snapping to the nearest row when let go), by a tap on a
// row, and from the keyboard: Up and Down turn it a row, typed digits go to a lookup its owner
// gives. A cyclic wheel turns past its last row to its first.
class PickerWheel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double offset READ offset WRITE setOffset)
public:
    static constexpr double kSettleSeconds = 0.25;
    // Wheel notches are 120 units of angle.
    static constexpr int kWheelNotch = 120;

    // Rows' texts are asked for by row number as they come into view.
    using RowText = std::function<QString(int row)>;
    // The row that the digits typed so far name, or -1 when they name none (yet).
    using DigitLookup = std::function<int(const QString &digits)>;

    explicit PickerWheel(QWidget *parent = nullptr);

    void setRows(int count, RowText text, bool cyclic = false);
    int rowCount() const { return m_count; }
    QString rowText(int row) const;

    // The row in the band, or the one the wheel is settling on.
    int selectedRow() const { return m_target; }
    // Turns to the row (held within the rows, or wrapped on a cyclic wheel) without telling
    // rowSelected: the owner's own setting.
    void selectRow(int row, bool animated = false);

    // Digits typed while the wheel has focus are collected (at most maxDigits, starting afresh
    // when the collection can name nothing more) and looked up after each key.
    void setDigitLookup(DigitLookup lookup, int maxDigits);

    // The row drawn under the point, -1 for none.
    int rowAt(QPoint point) const;
    // The marked band the selected row rests in.
    QRect selectionRect() const;

    double offset() const { return m_offset; }
    void setOffset(double offset);

    QSize sizeHint() const override;

signals:
    // The user brought the wheel to rest on another row.
    void rowSelected(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int normalized(int row) const;
    double clampedOffset(double offset) const;
    // Turns to the row the user asked for and tells rowSelected once it rests there.
    void turnTo(int row);
    void settle(int row, bool animated, bool tell);
    void stopSettling();
    bool typeDigit(QChar digit);

    int m_count = 0;
    bool m_cyclic = false;
    RowText m_text;
    double m_offset = 0;
    int m_target = 0;
    int m_told = 0;
    QPointer<ViewAnimation> m_settle;

    DigitLookup m_lookup;
    int m_maxDigits = 0;
    QString m_digits;

    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    double m_pressOffset = 0;
    int m_wheelRemainder = 0;
};
