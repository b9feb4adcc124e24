#pragma once
// The client never sends a password in clear: it sends md5(password) mixed with
// md5(transmissionId) as A[6..32) + B[6..32) + B[0..6) + A[0..6). The server keeps only
// B = md5(password), so it can both check a login and take over a new password.

#include <optional>
#include <string>

class PasswordCodec
{
public:
    // The 64-digit form a client sends for a password whose MD5 is passwordMd5.
    static std::string transform(const std::string &passwordMd5, const std::string &transmissionId);
    // md5(password) out of a transformed field, or nothing when the field does not fit the id.
    static std::optional<std::string> recover(const std::string &field, const std::string &transmissionId);
};
