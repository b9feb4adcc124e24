#pragma once

#include <QPointer>
#include <QWidget>

class ActivityIndicatorView;
class QLabel;
class QVBoxLayout;

// An overlay on one view: a dark box with a spinner, or with a custom view (an icon) and a
// line of text. While shown it covers the whole view and takes all of its input. Overlays are
// found again through their view, the last added first, so callers keep no handle to them.
// It looks the same on every view: no style sheet of the view it covers reaches its parts.
class ProgressHUD : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { Indeterminate, CustomView, Text };
    static constexpr double kFadeSeconds = 0.2;

    // Made hidden, covering `view` and following its size.
    explicit ProgressHUD(QWidget *view);

    static ProgressHUD *showHUDAddedTo(QWidget *view, bool animated);
    // The overlays of a view that are not on their way out, oldest first.
    static QList<ProgressHUD *> allHUDsForView(QWidget *view);
    // The last-added overlay of a view that is not on its way out; null when none.
    static ProgressHUD *HUDForView(QWidget *view);
    static bool hideHUDForView(QWidget *view, bool animated);
    static int hideAllHUDsForView(QWidget *view, bool animated);
    // The overlays anywhere under `root` that hide themselves after a delay (toasts) and have
    // not gone yet.
    static QList<ProgressHUD *> timedHUDsUnder(QWidget *root);

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // Shown as plain text.
    QString labelText() const;
    void setLabelText(const QString &text);
    // Takes ownership; shown in CustomView mode.
    QWidget *customView() const { return m_customView; }
    void setCustomView(QWidget *view);
    void setRemoveFromSuperViewOnHide(bool remove) { m_removeOnHide = remove; }

    void show(bool animated);
    void hide(bool animated);
    // Hides after `seconds` (scaled by the animation time scale).
    void hide(bool animated, double seconds);
    // True from the moment hiding starts; such an overlay is no longer found by its view.
    bool isHiding() const { return m_hiding; }

signals:
    void wasHidden();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void refresh();
    void done();

    Mode m_mode = Mode::Indeterminate;
    QWidget *m_box;
    QVBoxLayout *m_boxLayout;
    ActivityIndicatorView *m_spinner;
    QLabel *m_label;
    QPointer<QWidget> m_customView;
    bool m_removeOnHide = false;
    bool m_hiding = false;
    // True once a delayed hide is set, until the overlay has gone.
    bool m_hidesItself = false;
};
