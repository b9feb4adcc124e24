/*
 * Keeps per-widget data as Qt dynamic properties: an integer tag that viewWithTag searches for
 * depth first, and a flag that raiseTopLayers uses to lift marked children above later siblings.
 * Alpha and scale live on one AlphaScaleEffect installed as the widget's graphics effect. effect()
 * creates it on first write, the getters read 1.0 without creating it, and dropIdleEffect removes
 * it once it is back to neutral.
 */
#include "platform/ui/View.h"

#include "platform/ui/AlphaScaleEffect.h"

namespace {
constexpr const char *kTag = "tt_tag";
constexpr const char *kTopLayer = "tt_top_layer";
} // namespace

void View::setTag(QWidget *view, int tag)
{
    view->setProperty(kTag, tag);
}

int View::tag(const QWidget *view)
{
    // An untagged widget has no property, and an invalid QVariant converts to 0, so it reads as
    // tag 0.
    return view->property(kTag).toInt();
}

QWidget *View::viewWithTag(QWidget *root, int tag)
{
    if (!root)
        return nullptr;
    if (View::tag(root) == tag)
        return root;
    // The search walks children() in list order and stops at the first match, checking a node
    // before its descendants.
    for (QObject *child : root->children()) {
        if (auto *w = qobject_cast<QWidget *>(child)) {
            if (QWidget *found = viewWithTag(w, tag))
                return found;
        }
    }
    return nullptr;
}

AlphaScaleEffect *View::effect(QWidget *view)
{
    if (auto *e = qobject_cast<AlphaScaleEffect *>(view->graphicsEffect()))
        return e;
    // setGraphicsEffect replaces, and Qt deletes, any other effect the widget carried.
    auto *e = new AlphaScaleEffect(view);
    view->setGraphicsEffect(e);
    return e;
}

qreal View::alpha(const QWidget *view)
{
    // Reading never installs an effect, so querying an untouched widget costs nothing.
    auto *e = qobject_cast<AlphaScaleEffect *>(view->graphicsEffect());
    return e ? e->opacity() : 1.0;
}

void View::setAlpha(QWidget *view, qreal alpha)
{
    effect(view)->setOpacity(alpha);
}

qreal View::scale(const QWidget *view)
{
    auto *e = qobject_cast<AlphaScaleEffect *>(view->graphicsEffect());
    return e ? e->scale() : 1.0;
}

void View::setScale(QWidget *view, qreal scale)
{
    effect(view)->setScale(scale);
}

void View::dropIdleEffect(QWidget *view)
{
    auto *e = qobject_cast<AlphaScaleEffect *>(view->graphicsEffect());
    // A zero shift is tested with qFuzzyIsNull because qFuzzyCompare cannot compare against 0.
    // Removing the effect deletes it, so a pointer obtained from effect() must not be kept.
    if (e && qFuzzyCompare(e->opacity(), 1.0) && qFuzzyCompare(e->scale(), 1.0) && qFuzzyIsNull(e->translateX()))
        view->setGraphicsEffect(nullptr);
}

void View::markTopLayer(QWidget *view)
{
    view->setProperty(kTopLayer, true);
}

void View::raiseTopLayers(QWidget *window)
{
    // Only direct children of the window are checked; a marked widget nested deeper is not raised.
    for (QObject *child : window->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && w->property(kTopLayer).toBool())
            w->raise();
    }
}
