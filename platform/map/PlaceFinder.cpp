/*
 * Ranks the dataset's places against a keyword in four tiers, sorts them by tier, then cuts out
 * the requested page and copies it into the caller's result.
 */
#include "platform/map/PlaceFinder.h"

#include <algorithm>

bool PlaceFinder::servesCity(const QString &city) const
{
    const QString wanted = city.trimmed();
    if (wanted.isEmpty())
        return false;
    const QString own = m_dataset.city();
    // The request matches as given or with 市 appended, so a name without the suffix still finds
    // the dataset's city.
    return own == wanted || own == wanted + QStringLiteral("市");
}

SearchErrorCode PlaceFinder::search(const QString &city, const QString &keyword, int pageIndex, int pageCapacity,
                                    PoiResult *result) const
{
    if (!m_dataset.isLoaded())
        return SearchErrorCode::MapDataUnavailable;
    if (!servesCity(city))
        return SearchErrorCode::ResultNotFound;
    const QString word = keyword.trimmed();
    std::vector<std::pair<int, int>> ranked; // (rank, index)
    const auto &places = m_dataset.places();
    for (int i = 0; i < int(places.size()); ++i) {
        const auto &place = places[i];
        // A rank of -1 leaves the place out; 0 is an exact name, 1 a name prefix, 2 a name
        // substring, 3 an address-only match, each test case-insensitive.
        int rank = -1;
        if (place.name.compare(word, Qt::CaseInsensitive) == 0)
            rank = 0;
        else if (place.name.startsWith(word, Qt::CaseInsensitive))
            rank = 1;
        else if (place.name.contains(word, Qt::CaseInsensitive))
            rank = 2;
        else if (place.address.contains(word, Qt::CaseInsensitive))
            rank = 3;
        if (rank >= 0)
            ranked.push_back({rank, i});
    }
    // The sort is stable, so places of one rank keep the dataset's order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

    const int capacity = std::max(1, pageCapacity);
    PoiResult out;
    out.totalPoiNum = int(ranked.size());
    // Ceiling division over a capacity of at least 1: 23 matches at 10 per page make 3 pages.
    out.pageNum = (out.totalPoiNum + capacity - 1) / capacity;
    out.pageIndex = std::max(0, pageIndex);
    // Page 2 covers ranks 20 to 22; a page past the end yields an empty list but still returns
    // NoError.
    for (int k = out.pageIndex * capacity; k < std::min(out.totalPoiNum, (out.pageIndex + 1) * capacity); ++k) {
        const auto &place = places[ranked[k].second];
        out.poiInfoList.append({place.name, place.address, m_dataset.city(), place.coordinate});
    }
    out.currPoiNum = int(out.poiInfoList.size());
    // The caller's result is written only on success, and its requestId is left as it was.
    result->totalPoiNum = out.totalPoiNum;
    result->currPoiNum = out.currPoiNum;
    result->pageNum = out.pageNum;
    result->pageIndex = out.pageIndex;
    result->poiInfoList = out.poiInfoList;
    return SearchErrorCode::NoError;
}
