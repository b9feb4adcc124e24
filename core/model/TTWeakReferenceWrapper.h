#pragma once

#include <QHashFunctions>
#include <QObject>
#include <QPointer>

// A box that refers to an object without keeping it alive; it reads as null once the object
// has been destroyed.
class TTWeakReferenceWrapper
{
public:
    TTWeakReferenceWrapper() = default;
    explicit TTWeakReferenceWrapper(QObject *object) : m_weakReference(object) {}
    static TTWeakReferenceWrapper wrapNonretainedObject(QObject *object) { return TTWeakReferenceWrapper(object); }

    QObject *get() const { return m_weakReference.data(); }

    // Boxes are equal when they currently yield the same object, so two emptied boxes are equal.
    friend bool operator==(const TTWeakReferenceWrapper &a, const TTWeakReferenceWrapper &b)
    {
        return a.get() == b.get();
    }

private:
    QPointer<QObject> m_weakReference;
};

inline size_t qHash(const TTWeakReferenceWrapper &box, size_t seed = 0)
{
    return box.get() ? ::qHash(box.get(), seed) : 0;
}
