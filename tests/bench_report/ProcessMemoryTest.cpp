// The start-up bench's memory figures: a process's private memory is what it alone holds, the
// pages it wrote that no other process maps; the pages of files it only reads are left out.
#include "ProcessMemory.h"

#include <QCoreApplication>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr size_t kBlockBytes = 16 << 20;
constexpr double kBlockMb = 16.0;
// Whatever else the test process does meanwhile (its threads, its allocator).
constexpr double kSlackMb = 1.0;

} // namespace

TEST(ProcessMemory, PagesAnotherProcessAlsoMapsAreResidentButNotPrivate)
{
    const qint64 self = QCoreApplication::applicationPid();
    const ProcessMemory before = ProcessMemory::of(self);
    void *block = mmap(nullptr, kBlockBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, kBlockBytes);
    const ProcessMemory alone = ProcessMemory::of(self);
    EXPECT_GT(alone.residentMb - before.residentMb, kBlockMb - kSlackMb);
    EXPECT_GT(alone.privateMb - before.privateMb, kBlockMb - kSlackMb);

    // A child reads every page of the block, so that it maps them too, and waits to be stopped.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        volatile char sum = 0;
        for (size_t at = 0; at < kBlockBytes; at += 4096)
            sum = sum + static_cast<const char *>(block)[at];
        (void)!write(ready[1], "r", 1);
        pause();
        _exit(0);
    }
    ASSERT_GT(child, 0);
    char mark = 0;
    ASSERT_EQ(read(ready[0], &mark, 1), 1);
    const ProcessMemory shared = ProcessMemory::of(self);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    munmap(block, kBlockBytes);

    EXPECT_NEAR(shared.residentMb, alone.residentMb, kSlackMb);
    EXPECT_LT(shared.privateMb, alone.privateMb - kBlockMb);
}

TEST(ProcessMemory, AFileItOnlyReadsIsResidentButNotPrivate)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(QByteArray(kBlockBytes, 'f')) == qint64(kBlockBytes) && file.flush());
    // Written to the disk, as a library's pages are: none left dirty in the page cache.
    ASSERT_EQ(fsync(file.handle()), 0);
    const qint64 self = QCoreApplication::applicationPid();
    const ProcessMemory before = ProcessMemory::of(self);
    void *mapped = mmap(nullptr, kBlockBytes, PROT_READ, MAP_PRIVATE, file.handle(), 0);
    ASSERT_NE(mapped, MAP_FAILED);
    volatile char sum = 0;
    for (size_t at = 0; at < kBlockBytes; at += 4096)
        sum = sum + static_cast<const char *>(mapped)[at];
    const ProcessMemory reading = ProcessMemory::of(self);
    munmap(mapped, kBlockBytes);

    EXPECT_GT(reading.residentMb - before.residentMb, kBlockMb - kSlackMb);
    EXPECT_LT(reading.privateMb - before.privateMb, kSlackMb);
}

TEST(ProcessMemory, AProcessThatHasEndedHasNone)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const ProcessMemory gone = ProcessMemory::of(child);
    EXPECT_LT(gone.residentMb, 0);
    EXPECT_LT(gone.privateMb, 0);
}
