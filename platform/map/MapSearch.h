#pragma once

#include "platform/map/MapDataset.h"
#include "platform/map/SearchTypes.h"

#include <QObject>

#include <functional>

// What the map service's searches share: the dataset they read (the compiled-in one unless a
// test hands another, loaded by the first search rather than when a search object is made),
// numbered requests, and answers that arrive later on the main thread, one per sent request, in
// the order sent. A search that is destroyed drops its pending answers.
class MapSearch : public QObject
{
    Q_OBJECT
public:
    explicit MapSearch(QObject *parent = nullptr);

    void setDataset(const MapDataset *dataset) { m_dataset = dataset; }
    const MapDataset &dataset() const { return m_dataset ? *m_dataset : MapDataset::shared(); }

protected:
    SearchRequestId nextRequestId();
    // Runs `answer` from the event loop, after the request operation has returned.
    void deliverLater(std::function<void()> answer);

private:
    const MapDataset *m_dataset = nullptr;
    static SearchRequestId s_lastRequestId;
};
