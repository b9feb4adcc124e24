#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Parameterised cases carry a `name` member: it names the generated test and is what a
// failure message prints for the case.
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
