/*
 * Names the four-character reply codes that the server's calls return. "0000" means success. A
 * 9xxx group covers failures any call can meet: an unknown call, a malformed, stale or oversized
 * request, a lost sign-in, or a server error. Each code is a plain string constant, so a handler
 * passes it straight into its reply, and no two constants share a value.
 */
#pragma once
// Reply codes of this server beside "0000" (success) and "9002" (sign-in lost).

namespace ResultCodes {
inline constexpr const char *Ok = "0000";
inline constexpr const char *UnknownApi = "9000";
inline constexpr const char *Malformed = "9001";
inline constexpr const char *SignLost = "9002";
inline constexpr const char *MissingField = "9003";
inline constexpr const char *BadValue = "9004";
inline constexpr const char *StaleRequest = "9005";
inline constexpr const char *TooLarge = "9006";
inline constexpr const char *ServerError = "9999";

// Past the 9xxx group, each group's first two digits mark an area of calls: sign-in, carpools,
// orders, salaries and uploads.
inline constexpr const char *NeedCheckcode = "0101";
inline constexpr const char *BadLogin = "0102";
inline constexpr const char *BadCheckcode = "0103";
inline constexpr const char *UnknownPhone = "0104";
inline constexpr const char *PhoneTaken = "0105";
inline constexpr const char *BadPassword = "0106";
inline constexpr const char *CodeTooSoon = "0107";
inline constexpr const char *AccountLocked = "0108";

inline constexpr const char *NoCarpool = "0201";
inline constexpr const char *CarpoolOver = "0202";
inline constexpr const char *OwnCarpool = "0203";
inline constexpr const char *AlreadyMember = "0204";
inline constexpr const char *CarpoolFull = "0205";
inline constexpr const char *NotMember = "0206";
inline constexpr const char *NotCreator = "0207";

inline constexpr const char *NoOrder = "0301";
inline constexpr const char *OrderTaken = "0302";
inline constexpr const char *CannotAppraise = "0303";
inline constexpr const char *NoDriver = "0304";

inline constexpr const char *NotOwnSalary = "0401";
inline constexpr const char *NoSalary = "0402";

inline constexpr const char *UploadMismatch = "0501";
inline constexpr const char *NoPicture = "0502";
} // namespace ResultCodes
