// A save killed at any moment leaves "User" whole, old or new, and the start-up cleanup
// removes what the killed saves left behind.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "cp950/TextFile.h"
#include "persons/UserFile.h"
#include "support/TestData.h"

namespace orv {
namespace {
namespace fs = std::filesystem;
using test::codec;

// Long lines, so that a save spends more of its time writing than encoding.
std::vector<PersonRow> persons(const std::string& name, int count) {
    std::string longName;
    for (int i = 0; i < 40; ++i) longName += name;
    std::vector<PersonRow> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back(PersonRow::of({longName + std::to_string(i), i % 2 ? "女" : "男",
                                      std::to_string(1902 + i % 143), std::to_string(1 + i % 12),
                                      std::to_string(1 + i % 28), "午  (11:00-12:59)"}));
    }
    return rows;
}

std::vector<fs::path> leftoversIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != "User") found.push_back(entry.path());
    }
    return found;
}

TEST(UserFileKill, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOne) {
    test::TempFolder folder;
    const fs::path user = userFilePath(folder.path());
    const auto oldRows = persons("陳舊", 600);
    const auto newRows = persons("林新", 400);
    const std::string oldBytes = encodeUser(oldRows, codec()).value();
    const std::string newBytes = encodeUser(newRows, codec()).value();
    ASSERT_TRUE(saveUserFile(folder.path(), oldRows, codec()).ok());
    ASSERT_EQ(::chmod(user.c_str(), 0600), 0);

    // The kills fall within a few saves' time, however fast or slow this build saves.
    const auto before = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(writeFileAtomically(user, oldBytes).ok());
    const auto saveMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - before)
                                .count() /
                            5;
    std::mt19937 random(20240615);
    std::uniform_int_distribution<long> delayMicros(0, 4 * std::max<long>(saveMicros, 50));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    int kills = 0;
    while (kills < 300 && std::chrono::steady_clock::now() < deadline) {
        // The saver says when it starts saving, so that the kill falls among its saves however
        // long a loaded machine takes to start it.
        int started[2];
        ASSERT_EQ(::pipe(started), 0);
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            ::close(started[0]);
            const char ready = 1;
            if (::write(started[1], &ready, 1) != 1) ::_exit(1);
            // The bytes are made once: the kill is to fall inside the file's replacement.
            for (;;) {
                writeFileAtomically(user, newBytes);
                writeFileAtomically(user, oldBytes);
            }
        }
        ::close(started[1]);
        char ready = 0;
        ASSERT_EQ(::read(started[0], &ready, 1), 1);
        ::close(started[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ASSERT_EQ(::kill(saver, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ++kills;
        const auto bytes = readFileBytes(user);
        ASSERT_TRUE(bytes.ok()) << bytes.error();
        ASSERT_TRUE(bytes.value() == oldBytes || bytes.value() == newBytes)
            << "after kill " << kills << " the file holds " << bytes.value().size() << " bytes";
        struct stat st {};
        ASSERT_EQ(::stat(user.c_str(), &st), 0);
        ASSERT_EQ(st.st_mode & 07777, 0600u) << "after kill " << kills;
    }

    // Saves killed between making their temporary file and renaming it left it behind; once
    // those are older than a minute, the cleanup removes every one.
    const auto leftovers = leftoversIn(folder.path());
    EXPECT_FALSE(leftovers.empty()) << "no kill landed inside a save in " << kills << " kills";
    const timespec then{std::time(nullptr) - 120, 0};
    const timespec times[2] = {then, then};
    for (const fs::path& path : leftovers)
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    removeLeftoverTemporaryFiles(folder.path(), {"User"});
    EXPECT_TRUE(leftoversIn(folder.path()).empty());
    EXPECT_TRUE(readFileBytes(user).ok());
}

}  // namespace
}  // namespace orv
