#pragma once

#include "core/model/TTError.h"

class TTModel;

// What a model tells its observers. Every callback is optional: the defaults do nothing, so
// an observer overrides only the events it cares about.
class TTModelDelegate
{
public:
    virtual ~TTModelDelegate() = default;
    virtual void modelDidStartLoad(TTModel *) {}
    virtual void modelDidFinishLoad(TTModel *) {}
    virtual void model_didFailLoadWithError(TTModel *, const TTError &) {}
    virtual void modelDidCancelLoad(TTModel *) {}
};
