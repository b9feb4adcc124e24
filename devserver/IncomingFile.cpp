/*
 * Keeps one temporary file at a time in the folder, together with a running MD5 and a byte count
 * of what went into it. begin creates the file, write appends to it, finish flushes it so it can
 * be read by path, and keepAs renames it into place. drop closes and deletes whatever temporary
 * file is still owned; begin, the destructor and keepAs's failure path all use it.
 */
#include "IncomingFile.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <unistd.h>

IncomingFile::IncomingFile(std::string folder) : m_folder(std::move(folder)) {}

IncomingFile::~IncomingFile()
{
    drop();
}

void IncomingFile::drop()
{
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
        m_path.clear();
    }
}

bool IncomingFile::begin()
{
    drop();
    m_size = 0;
    m_digest.hex(); // forget anything digested before
    std::string pattern = (std::filesystem::path(m_folder) / (std::string(temporaryPrefix) + "XXXXXX")).string();
    // mkstemp replaces the X's in place, hence the writable buffer.
    const int fd = ::mkstemp(pattern.data()); // mode 0600
    if (fd < 0)
        return false;
    // The path is recorded before fdopen, so drop can delete the file if fdopen fails.
    m_path = pattern;
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        ::close(fd);
        drop();
        return false;
    }
    return true;
}

bool IncomingFile::write(const char *data, size_t length)
{
    if (!m_file || std::fwrite(data, 1, length, m_file) != length)
        return false;
    m_digest.add(data, length);
    m_size += length;
    return true;
}

bool IncomingFile::finish()
{
    return m_file && std::fflush(m_file) == 0;
}

std::string IncomingFile::md5Hex()
{
    return m_digest.hex();
}

bool IncomingFile::keepAs(const std::string &path)
{
    if (!m_file)
        return false;
    // fclose flushes the buffered writes; if it or the rename fails, the temporary file is
    // deleted.
    const bool flushed = std::fclose(m_file) == 0;
    m_file = nullptr;
    std::error_code error;
    if (flushed)
        std::filesystem::rename(m_path, path, error);
    if (!flushed || error) {
        drop();
        return false;
    }
    // Clearing the path keeps the destructor from deleting the renamed file.
    m_path.clear();
    return true;
}

void IncomingFile::removeLeftovers(const std::string &folder)
{
    std::error_code error;
    for (const auto &entry : std::filesystem::directory_iterator(folder, error)) {
        // rfind at position 0 tests for the prefix; errors land in error instead of throwing.
        if (entry.path().filename().string().rfind(temporaryPrefix, 0) == 0)
            std::filesystem::remove(entry.path(), error);
    }
}
