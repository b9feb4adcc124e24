#pragma once

#include "core/model/TTModelDelegate.h"
#include "core/model/TTWeakReferenceWrapper.h"

#include <QList>
#include <QObject>
#include <optional>

// Base of everything that loads on behalf of a screen. Observers are held weakly and told of
// each event in the order they registered; registering twice means being told twice.
class TTModel : public QObject
{
    Q_OBJECT
public:
    explicit TTModel(QObject *parent = nullptr) : QObject(parent) {}

    // The observer must also be a TTModelDelegate; it is never kept alive by the model.
    void addDelegate(QObject *observer);

    void didStartLoad();
    void didFinishLoad();
    void didFailLoadWithError(const TTError &error);
    // Cancellation is told to nobody.
    void didCancelLoad() {}

    // Null until the first registration; never shrinks.
    const std::optional<QList<TTWeakReferenceWrapper>> &delegates() const { return m_delegates; }

private:
    std::optional<QList<TTWeakReferenceWrapper>> m_delegates;
};
