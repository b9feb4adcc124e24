/*
 * Keeps the weakly held observer list and relays start, finish and failure to it through
 * NSArray_TTCategory. Until an observer registers, each relay does nothing.
 */
#include "core/model/TTModel.h"

#include "core/model/NSArray_TTCategory.h"

void TTModel::addDelegate(QObject *observer)
{
    // The list is made on the first registration. A null observer is still appended, and each
    // relay then skips it because the cast yields null.
    if (!m_delegates)
        m_delegates.emplace();
    m_delegates->append(TTWeakReferenceWrapper::wrapNonretainedObject(observer));
}

void TTModel::didStartLoad()
{
    if (m_delegates)
        NSArray_TTCategory::perform_withObject(*m_delegates, &TTModelDelegate::modelDidStartLoad,
                                               static_cast<TTModel *>(this));
}

void TTModel::didFinishLoad()
{
    if (m_delegates)
        NSArray_TTCategory::perform_withObject(*m_delegates, &TTModelDelegate::modelDidFinishLoad,
                                               static_cast<TTModel *>(this));
}

void TTModel::didFailLoadWithError(const TTError &error)
{
    if (m_delegates)
        NSArray_TTCategory::perform_withObject_withObject(*m_delegates, &TTModelDelegate::model_didFailLoadWithError,
                                                          static_cast<TTModel *>(this), error);
}
