// posix_spawn with a pipe for standard output; the child gets /dev/null as input so that a
// program asking on the terminal cannot hang a headless run. A detached start forks twice:
// the short-lived middle child is collected at once and the program, its child, is
// adopted by the system, so the caller never waits for it nor leaves a zombie behind.
#include "platform/os/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace vintrel::os {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

void collectOutput(int fd, size_t maxOutput, std::string& output) {
    char chunk[4096];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        size_t room = maxOutput - output.size();
        output.append(chunk, static_cast<size_t>(got) < room ? static_cast<size_t>(got) : room);
    }
}

int waitForExit(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In the forked children only async-signal-safe calls are made; everything is prepared
// before the fork. The program's child reports a failed exec through the pipe, which a
// successful exec closes.
[[noreturn]] void runDetachedChild(char* const* args, const char* folder, int input, int report) {
    if (::chdir(folder) != 0 || ::setsid() < 0) {
        int error = errno;
        (void)!::write(report, &error, sizeof error);
        ::_exit(1);
    }
    pid_t program = ::fork();
    if (program == 0) {
        ::dup2(input, STDIN_FILENO);
        ::execve(args[0], args, environ);
        int error = errno;
        (void)!::write(report, &error, sizeof error);
        ::_exit(127);
    }
    ::_exit(program < 0 ? 1 : 0);
}

}  // namespace

bool startDetached(const std::vector<std::string>& argv, const std::string& workingFolder) {
    if (argv.empty() || argv[0].empty() || workingFolder.empty()) return false;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (input < 0) return false;
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        ::close(input);
        return false;
    }
    pid_t middle = ::fork();
    if (middle == 0) runDetachedChild(args.data(), workingFolder.c_str(), input, report[1]);
    ::close(report[1]);
    ::close(input);
    bool started = false;
    if (middle > 0) {
        int error = 0;
        ssize_t got;
        while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        started = waitForExit(middle) == 0 && got == 0;
    }
    ::close(report[0]);
    return started;
}

std::string findProgram(const std::string& name) {
    if (name.empty()) return {};
    if (name.find('/') != std::string::npos) return isExecutableFile(name) ? name : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            std::string candidate = folder + "/" + name;
            if (isExecutableFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}

ProgramResult runProgram(const std::vector<std::string>& argv, size_t maxOutput) {
    ProgramResult result;
    if (argv.empty() || argv[0].empty()) return result;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return result;

    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t pid = 0;
    int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed == 0) {
        result.started = true;
        collectOutput(pipeEnds[0], maxOutput, result.output);
        result.exitCode = waitForExit(pid);
    }
    ::close(pipeEnds[0]);
    return result;
}

}  // namespace vintrel::os
