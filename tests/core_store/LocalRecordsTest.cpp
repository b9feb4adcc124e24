/*
 * Tests that a place emits each change signal once per real change, whether the value is set
 * directly or through the property system.
 */
#include "core/store/PoinfoModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(LocalRecords, PlaceSignalsEachChangeOfNameAndCoordinate)
{
    PoinfoModel place;
    QSignalSpy name(&place, &PoinfoModel::nameChanged);
    QSignalSpy latitude(&place, &PoinfoModel::latitudeChanged);
    QSignalSpy longitude(&place, &PoinfoModel::longitudeChanged);
    place.setName("A");
    // Setting the same name again must not emit a second signal.
    place.setName("A");
    place.setProperty("latitude", 31.2);
    place.setLongitude(121.5);
    place.setLongitude(121.6);
    EXPECT_EQ(name.count(), 1);
    EXPECT_EQ(latitude.count(), 1);
    EXPECT_EQ(longitude.count(), 2);
    EXPECT_EQ(place.latitude(), 31.2);
}
