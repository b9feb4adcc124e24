#pragma once

#include <QString>

// The label of a request, held in a service object's TAG. Only the service objects make one,
// each beside its call (TTUrlRequestModel::makeTag): an observer can compare a TAG with those
// labels alone, so a misspelt label or a bare text does not compile.
class RequestTag
{
public:
    // No label: no request, or one that sets none.
    RequestTag() = default;

    const QString &label() const { return m_label; }
    bool isEmpty() const { return m_label.isEmpty(); }

    friend bool operator==(const RequestTag &, const RequestTag &) = default;

private:
    friend class TTUrlRequestModel;
    explicit RequestTag(const QString &label) : m_label(label) {}

    QString m_label;
};
