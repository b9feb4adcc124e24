/*
 * Builds and takes apart the 64-digit mixed password field.
 */
#include "PasswordCodec.h"

#include "Digest.h"

#include <algorithm>

std::string PasswordCodec::transform(const std::string &passwordMd5, const std::string &transmissionId)
{
    const std::string a = Digest::md5Hex(transmissionId);
    const std::string &b = passwordMd5;
    // Lengths: 26 + 26 + 6 + 6 = 64.
    return a.substr(6) + b.substr(6) + b.substr(0, 6) + a.substr(0, 6);
}

std::optional<std::string> PasswordCodec::recover(const std::string &field, const std::string &transmissionId)
{
    // Only lowercase hex is accepted.
    if (field.size() != 64 || !std::all_of(field.begin(), field.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        }))
        return std::nullopt;
    const std::string a = Digest::md5Hex(transmissionId);
    // field[0,26) must equal A[6,32) and field[58,64) must equal A[0,6).
    if (field.compare(0, 26, a, 6, 26) != 0 || field.compare(58, 6, a, 0, 6) != 0)
        return std::nullopt;
    // B[0,6) sits at 52 and B[6,32) at 26.
    return field.substr(52, 6) + field.substr(26, 26);
}
