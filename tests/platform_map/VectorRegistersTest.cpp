#include "MapFixture.h"
#include "support/NamedCases.h"

#include "platform/cpu/SimdState.h"
#include "platform/map/DrivingRoutePlanner.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

// Qt's string hash leaves the upper halves of the AVX registers in use on CPUs with VAES, and
// everything after it then runs slower: the number-heavy work of the map clears them first.
namespace {

// Whether the upper halves are in use (XGETBV 1: the register states not in their initial
// configuration), where the CPU can tell.
std::optional<bool> upperHalvesInUse()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX))
        return std::nullopt;
    if (!__get_cpuid_count(0xD, 1, &a, &b, &c, &d) || !(a & (1u << 2)))
        return std::nullopt;
    unsigned low = 0, high = 0;
    asm volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & (1u << 2)) != 0;
#else
    return std::nullopt;
#endif
}

struct HeavyWork
{
    const char *name;
    std::function<void()> run;
};

void PrintTo(const HeavyWork &c, std::ostream *out)
{
    *out << c.name;
}

class VectorRegisters : public ::testing::TestWithParam<HeavyWork>
{};

} // namespace

TEST_P(VectorRegisters, AreLeftClearOfWhatQtsStringHashLeftInThem)
{
    // As any QHash of strings does, with the process's random seed.
    const size_t hash = qHash(QStringLiteral("a key long enough for the hash's vector code"), QHashSeed::globalSeed());
    ASSERT_NE(hash, 0u);
    const std::optional<bool> before = upperHalvesInUse();
    if (!before || !*before)
        GTEST_SKIP() << "on this CPU the string hash leaves the vector registers clear";
    GetParam().run();
    EXPECT_FALSE(*upperHalvesInUse());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VectorRegisters,
    ::testing::Values(HeavyWork{"ByTheirOwnClearing", [] { SimdState::clearUpperHalves(); }},
                      HeavyWork{"ByPlanningARoute",
                                [] {
                                    static const MapDataset river = MapFixture::riverDataset();
                                    DrivingRouteLine line;
                                    DrivingRoutePlanner(river).plan(MapFixture::at(MapFixture::W2),
                                                                    MapFixture::at(MapFixture::E2), &line);
                                }},
                      HeavyWork{"ByLoadingAMap", [] { MapDataset::load(QStringLiteral(":/map/shanghai.map.json")); }}),
    NamedCases::ByName());
