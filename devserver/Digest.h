#pragma once
// MD5 as the protocol uses it: 32 lowercase hexadecimal digits.

#include <string>

class Digest {
public:
    static std::string md5Hex(const std::string &bytes);
};
