#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <functional>

// A button of a navigation bar or toolbar: a title or an image, and what a tap does. Bars
// make their own button widgets from it and follow its changes.
class BarButtonItem : public QObject
{
    Q_OBJECT
public:
    explicit BarButtonItem(const QString &title, QObject *parent = nullptr);
    explicit BarButtonItem(const QPixmap &image, QObject *parent = nullptr);
    // An image from the resources by name ("ic_back"), with what a screen reader says for it.
    static BarButtonItem *withImageNamed(const QString &name, const QString &accessibilityLabel,
                                         QObject *parent = nullptr);
    // Stretches between toolbar items.
    static BarButtonItem *flexibleSpace(QObject *parent = nullptr);

    // Runs `action` on each tap while `context` lives (the target of a target-action pair).
    BarButtonItem *onTriggered(QObject *context, std::function<void()> action);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QPixmap image() const { return m_image; }
    // Invalid: the bar's tint colour.
    QColor tintColor() const { return m_tint; }
    void setTintColor(const QColor &color);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isFlexibleSpace() const { return m_flexible; }
    // What a screen reader says for the item; an image-only item needs one. Empty: the title.
    QString accessibilityLabel() const { return m_accessibilityLabel.isEmpty() ? m_title : m_accessibilityLabel; }
    void setAccessibilityLabel(const QString &label);

    // What a tap does: emits triggered().
    void trigger();

signals:
    void changed();
    void triggered();

private:
    BarButtonItem() = default;

    QString m_title;
    QString m_accessibilityLabel;
    QPixmap m_image;
    QColor m_tint;
    bool m_enabled = true;
    bool m_flexible = false;
};
