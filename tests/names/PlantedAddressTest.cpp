// Cases GoogleTest has no printer for, as a careless table would give it: their names hold
// addresses, which the test-name check must refuse.

#include <gtest/gtest.h>

namespace {

struct Unprinted
{
    const char *text;
};

class PlantedBytes : public ::testing::TestWithParam<Unprinted>
{};

TEST_P(PlantedBytes, Run) {}

INSTANTIATE_TEST_SUITE_P(Raw, PlantedBytes, ::testing::Values(Unprinted{"a"}));

const int kValue = 1;

class PlantedPointer : public ::testing::TestWithParam<const int *>
{};

TEST_P(PlantedPointer, Run) {}

INSTANTIATE_TEST_SUITE_P(Raw, PlantedPointer, ::testing::Values(&kValue));

} // namespace
