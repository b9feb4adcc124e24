#pragma once
// Enciphers a salary statement for its reader: single DES in CBC mode with PKCS#7 padding,
// key and IV both the first 8 bytes of the second password (zero-filled), Base64 with "+"
// written "$$" and "/" written "@@".

#include <string>

class SalaryCipher
{
public:
    static std::string encipher(const std::string &plain, const std::string &key);
};
