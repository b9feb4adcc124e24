#pragma once

#include "core/model/TTModelDelegate.h"
#include "core/model/TTWeakReferenceWrapper.h"

#include <QList>
#include <type_traits>

// Delivers one callback to every observer of a list, front to back. The list is walked as a
// copy, so observers added during the walk are told of the next event only; observers that
// are gone, or are not model delegates, are skipped.
namespace NSArray_TTCategory {

template <typename Callback, typename... Args>
void perform(QList<TTWeakReferenceWrapper> observers, Callback callback, Args &&...args)
{
    for (const TTWeakReferenceWrapper &box : observers) {
        auto *delegate = dynamic_cast<TTModelDelegate *>(box.get());
        if (delegate)
            (delegate->*callback)(args...);
    }
}

template <typename Arg>
void perform_withObject(const QList<TTWeakReferenceWrapper> &observers, void (TTModelDelegate::*callback)(Arg),
                        std::type_identity_t<Arg> argument)
{
    perform(observers, callback, argument);
}

template <typename Arg1, typename Arg2>
void perform_withObject_withObject(const QList<TTWeakReferenceWrapper> &observers,
                                   void (TTModelDelegate::*callback)(Arg1, Arg2), std::type_identity_t<Arg1> first,
                                   std::type_identity_t<Arg2> second)
{
    perform(observers, callback, first, second);
}

} // namespace NSArray_TTCategory
