// Paths that name a pipe, a socket or a device, as a stored sample path may:
// they are not files to open, copy, compare or delete, and asking never waits
// (a pipe without a writer would otherwise hold the window thread for good).
// Only the questions that change nothing are put to the system's own device.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "framework/base/files/disk.h"
#include "framework/base/files/file_fixture.h"
#include "framework/base/files/path.h"
#include "support/wait_until.h"

namespace {

using Tool::Disk::Path_c;
using SpecialFilesTest = FileFixture;

struct Question {
    const char* name;
    std::function<bool(const char* path, const char* regular, const char* target)> asks;
};

const Question kQuestions[] = {
    {"isFile", [](const char* p, const char*, const char*) { return Path_c(p).isFile(); }},
    {"canOpen", [](const char* p, const char*, const char*) { return Disk_c().canOpen(p); }},
    {"openRead", [](const char* p, const char*, const char*) { return Disk_c().openRead(p); }},
    {"openReadText",
     [](const char* p, const char*, const char*) { return Disk_c().openReadText(p); }},
    {"filesEqual",
     [](const char* p, const char*, const char*) { return Path_c(p).filesEqual(Path_c(p)); }},
    {"filesEqual with a file",
     [](const char* p, const char* r, const char*) { return Path_c(r).filesEqual(Path_c(p)); }},
    {"copyFileTo",
     [](const char* p, const char*, const char* t) { return Path_c(p).copyFileTo(Path_c(t)); }},
};

TEST_F(SpecialFilesTest, DeviceIsNoFile) {
    const std::string regular = makeFile("empty.wav", "");
    const std::string target = at("copy.wav");
    for (const Question& q : kQuestions) {
        EXPECT_FALSE(q.asks("/dev/null", regular.c_str(), target.c_str())) << q.name;
        EXPECT_FALSE(present(target)) << q.name;
    }
    EXPECT_TRUE(present("/dev/null"));
}

// Asks on a thread; a question still waiting after the shared wait's cap is
// let go by opening the pipe's other end, and counts as having waited.
bool answersWithoutWaiting(const Question& q, const std::string& pipe, const std::string& regular,
                           const std::string& target, bool& answer) {
    std::atomic<bool> done{false};
    std::thread asking([&] {
        answer = q.asks(pipe.c_str(), regular.c_str(), target.c_str());
        done = true;
    });
    const bool waited = !test_support::waitUntil([&] { return done.load(); });
    if (waited) {
        const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        asking.join();
        if (writer >= 0) ::close(writer);
    } else {
        asking.join();
    }
    return !waited;
}

TEST_F(SpecialFilesTest, PipeAtAStoredPathIsRefusedWithoutWaiting) {
    const std::string pipe = at("Samples/kick.wav");
    makeFolder("Samples");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string regular = makeFile("empty.wav", "");
    const std::string target = at("copy.wav");
    for (const Question& q : kQuestions) {
        bool answer = true;
        EXPECT_TRUE(answersWithoutWaiting(q, pipe, regular, target, answer)) << q.name;
        EXPECT_FALSE(answer) << q.name;
        EXPECT_FALSE(present(target)) << q.name;
    }
    struct stat info {};
    ASSERT_EQ(::lstat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));  // nothing deleted it
}

TEST_F(SpecialFilesTest, PipesAndSocketsAreNotDeletedAsFiles) {
    const std::string pipe = at("pipe.wav");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string socketPath = at("socket.wav");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    for (const std::string& path : {pipe, socketPath}) {
        EXPECT_FALSE(Path_c(path.c_str()).isFile()) << path;
        EXPECT_FALSE(Path_c(path.c_str()).deleteFile()) << path;
        EXPECT_TRUE(present(path)) << path;
    }
    ::close(listener);
}

}  // namespace
