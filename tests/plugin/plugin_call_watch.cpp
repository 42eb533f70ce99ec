// The test program's definitions of the waiting, sleeping and file-opening
// entries of the C library; each counts a call made on the audio thread and
// passes it on to the next definition (the C library's, or a sanitizer's).
// Under ThreadSanitizer the lock entries are left to the sanitizer, which
// must see every lock to order what it guards.
// The entries are defined under the C library's own names: a 32-bit build's
// large-file setting would otherwise turn `fopen` into a second `fopen64`.
#undef _FILE_OFFSET_BITS
#include "plugin/plugin_call_watch.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>

#include "framework/base/threads/audio_thread.h"

#if defined(__SANITIZE_THREAD__)
#define VINTREL_WATCH_LOCKS 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VINTREL_WATCH_LOCKS 0
#endif
#endif
#ifndef VINTREL_WATCH_LOCKS
#define VINTREL_WATCH_LOCKS 1
#endif

namespace {

std::atomic<unsigned> lockWaits{0};
std::atomic<unsigned> sleeps{0};
std::atomic<unsigned> fileOpens{0};

void count(std::atomic<unsigned>& counter) {
    if (isAudioThread()) counter.fetch_add(1, std::memory_order_relaxed);
}

// The next definition of `name`, looked up once per entry.
template <typename Entry>
Entry next(const char* name) {
    return reinterpret_cast<Entry>(dlsym(RTLD_NEXT, name));
}

}  // namespace

// Exported from the program (the project builds with hidden symbols), so that
// the dynamic linker binds the plug-in's calls here.
#define VINTREL_WATCH_EXPORT extern "C" __attribute__((visibility("default")))

// Defines `name` with the given signature: counts, then forwards. The C
// library declares the lock entries as throwing nothing (`noexcept` below);
// the cancellation points (waits on conditions, sleeps, opens) without it.
#define VINTREL_WATCHED_AS(counter, result, name, params, args, ...) \
    VINTREL_WATCH_EXPORT result name params __VA_ARGS__ {            \
        using Entry = result(*) params;                              \
        static const Entry forward = next<Entry>(#name);             \
        count(counter);                                              \
        return forward args;                                         \
    }
#define VINTREL_WATCHED(counter, result, name, params, args) \
    VINTREL_WATCHED_AS(counter, result, name, params, args, )
#define VINTREL_WATCHED_NOEXCEPT(counter, result, name, params, args) \
    VINTREL_WATCHED_AS(counter, result, name, params, args, noexcept)

#if VINTREL_WATCH_LOCKS
VINTREL_WATCHED_NOEXCEPT(lockWaits, int, pthread_mutex_lock, (pthread_mutex_t * m), (m))
VINTREL_WATCHED_NOEXCEPT(lockWaits, int, pthread_mutex_timedlock,
                         (pthread_mutex_t * m, const struct timespec* t), (m, t))
VINTREL_WATCHED_NOEXCEPT(lockWaits, int, pthread_mutex_clocklock,
                         (pthread_mutex_t * m, clockid_t c, const struct timespec* t), (m, c, t))
VINTREL_WATCHED_NOEXCEPT(lockWaits, int, pthread_rwlock_rdlock, (pthread_rwlock_t * l), (l))
VINTREL_WATCHED_NOEXCEPT(lockWaits, int, pthread_rwlock_wrlock, (pthread_rwlock_t * l), (l))
VINTREL_WATCHED(lockWaits, int, pthread_cond_wait, (pthread_cond_t * c, pthread_mutex_t* m), (c, m))
VINTREL_WATCHED(lockWaits, int, pthread_cond_timedwait,
                (pthread_cond_t * c, pthread_mutex_t* m, const struct timespec* t), (c, m, t))
VINTREL_WATCHED(lockWaits, int, sem_wait, (sem_t * s), (s))
VINTREL_WATCHED(lockWaits, int, sem_timedwait, (sem_t * s, const struct timespec* t), (s, t))
#endif

VINTREL_WATCHED(sleeps, int, nanosleep, (const struct timespec* t, struct timespec* left),
                (t, left))
VINTREL_WATCHED(sleeps, int, clock_nanosleep,
                (clockid_t c, int flags, const struct timespec* t, struct timespec* left),
                (c, flags, t, left))
VINTREL_WATCHED(sleeps, int, usleep, (useconds_t us), (us))
VINTREL_WATCHED(sleeps, unsigned, sleep, (unsigned s), (s))

VINTREL_WATCHED(fileOpens, FILE*, fopen, (const char* path, const char* mode), (path, mode))
VINTREL_WATCHED(fileOpens, FILE*, fopen64, (const char* path, const char* mode), (path, mode))

// open and openat take their mode only with O_CREAT or O_TMPFILE.
namespace {

mode_t modeArgument(int flags, va_list arguments) {
    const bool takesMode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE;
    return takesMode ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

#define VINTREL_WATCHED_OPEN(name)                                    \
    VINTREL_WATCH_EXPORT int name(const char* path, int flags, ...) { \
        using Entry = int (*)(const char*, int, ...);                 \
        static const Entry forward = next<Entry>(#name);              \
        va_list arguments;                                            \
        va_start(arguments, flags);                                   \
        const mode_t mode = modeArgument(flags, arguments);           \
        va_end(arguments);                                            \
        count(fileOpens);                                             \
        return forward(path, flags, mode);                            \
    }

#define VINTREL_WATCHED_OPENAT(name)                                              \
    VINTREL_WATCH_EXPORT int name(int folder, const char* path, int flags, ...) { \
        using Entry = int (*)(int, const char*, int, ...);                        \
        static const Entry forward = next<Entry>(#name);                          \
        va_list arguments;                                                        \
        va_start(arguments, flags);                                               \
        const mode_t mode = modeArgument(flags, arguments);                       \
        va_end(arguments);                                                        \
        count(fileOpens);                                                         \
        return forward(folder, path, flags, mode);                                \
    }

VINTREL_WATCHED_OPEN(open)
VINTREL_WATCHED_OPEN(open64)
VINTREL_WATCHED_OPENAT(openat)
VINTREL_WATCHED_OPENAT(openat64)

PluginCallWatch::PluginCallWatch()
    : lockWaitsAtStart_(::lockWaits.load()),
      sleepsAtStart_(::sleeps.load()),
      fileOpensAtStart_(::fileOpens.load()) {}

unsigned PluginCallWatch::lockWaits() const {
    return ::lockWaits.load() - lockWaitsAtStart_;
}

unsigned PluginCallWatch::sleeps() const {
    return ::sleeps.load() - sleepsAtStart_;
}

unsigned PluginCallWatch::fileOpens() const {
    return ::fileOpens.load() - fileOpensAtStart_;
}

bool PluginCallWatch::clean() const {
    return lockWaits() == 0 && sleeps() == 0 && fileOpens() == 0;
}

std::string PluginCallWatch::report() const {
    return "on the audio thread: " + std::to_string(lockWaits()) + " lock waits, " +
           std::to_string(sleeps()) + " sleeps, " + std::to_string(fileOpens()) + " file opens";
}
