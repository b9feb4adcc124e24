#pragma once
// An uploaded file on its way to disk: written to a private temporary file in the target
// folder while its MD5 is taken, so it is never held in memory; then moved to its final name,
// or removed when dropped. Temporary files a stopped server left behind are removed at start.

#include "Digest.h"

#include <cstdio>
#include <string>

class IncomingFile
{
public:
    explicit IncomingFile(std::string folder);
    ~IncomingFile();
    IncomingFile(const IncomingFile &) = delete;
    IncomingFile &operator=(const IncomingFile &) = delete;

    // Starts the file afresh (a repeated part replaces the earlier one). False when the
    // temporary file cannot be made.
    bool begin();
    bool write(const char *data, size_t length);
    // Everything written is on disk, to be read from path(). False when it cannot be.
    bool finish();
    const std::string &path() const { return m_path; }
    bool isStarted() const { return m_file != nullptr; }
    size_t size() const { return m_size; }
    // The MD5 of the bytes written; call once, after the last write.
    std::string md5Hex();
    // Moves the file to path; afterwards nothing is left to remove.
    bool keepAs(const std::string &path);

    // Removes the temporary files in folder (of uploads cut off by a crash).
    static void removeLeftovers(const std::string &folder);

private:
    void drop();

    static constexpr const char *temporaryPrefix = ".upload-";

    std::string m_folder;
    std::string m_path;
    std::FILE *m_file = nullptr;
    size_t m_size = 0;
    Digest m_digest;
};
