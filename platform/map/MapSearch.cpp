/*
 * Numbers requests from one counter shared by all search objects and queues each answer for the
 * event loop.
 */
#include "platform/map/MapSearch.h"

SearchRequestId MapSearch::s_lastRequestId = 0;

MapSearch::MapSearch(QObject *parent) : QObject(parent) {}

SearchRequestId MapSearch::nextRequestId()
{
    return ++s_lastRequestId;
}

void MapSearch::deliverLater(std::function<void()> answer)
{
    QMetaObject::invokeMethod(this, std::move(answer), Qt::QueuedConnection);
}
