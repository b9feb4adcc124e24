#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Parameterised cases carry a `name` member: it names the generated test (ByName), and a
// PrintTo beside each case struct prints it as the case's GetParam() text. Without that,
// GoogleTest prints a case as its raw bytes, addresses included, and the test's listed name
// changes on every run (tests/names/CheckTestNames.cmake refuses it).
namespace NamedCases {

struct ByName
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case> &info) const
    {
        return info.param.name;
    }
};

} // namespace NamedCases
