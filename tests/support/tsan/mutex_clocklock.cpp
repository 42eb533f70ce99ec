// Fills a gap of ThreadSanitizer as Debian 12's toolchains ship it: it does not
// intercept pthread_mutex_clocklock, with which the standard library's timed
// mutexes wait (Lock_c's bounded wait among them). A lock taken that way goes
// unseen, so its release is reported as the release of a mutex nobody holds,
// and the accesses it orders as races. Linked into the test programs of the
// ThreadSanitizer build only, this definition takes the lock through the next
// definition and tells the sanitizer what happened, as its own interceptors
// do. Where the next definition is the sanitizer's own interceptor (newer
// runtimes), it is only forwarded to.
#include <dlfcn.h>
#include <pthread.h>
#include <sanitizer/tsan_interface.h>

#include <cstring>
#include <ctime>

namespace {

using ClockLock = int (*)(pthread_mutex_t*, clockid_t, const struct timespec*);

bool isSanitizerEntry(ClockLock entry) {
    Dl_info info;
    return dladdr(reinterpret_cast<void*>(entry), &info) != 0 && info.dli_fname != nullptr &&
           std::strstr(info.dli_fname, "tsan") != nullptr;
}

}  // namespace

extern "C" int pthread_mutex_clocklock(pthread_mutex_t* mutex, clockid_t clock,
                                       const struct timespec* deadline) {
    static const ClockLock next =
        reinterpret_cast<ClockLock>(dlsym(RTLD_NEXT, "pthread_mutex_clocklock"));
    static const bool seenBySanitizer = isSanitizerEntry(next);
    if (seenBySanitizer) return next(mutex, clock, deadline);
    // A wait that may time out is a try as far as the sanitizer is concerned:
    // no lock-order check before it, and a failed one takes nothing.
    __tsan_mutex_pre_lock(mutex, __tsan_mutex_try_lock);
    const int result = next(mutex, clock, deadline);
    const unsigned outcome =
        result == 0 ? __tsan_mutex_try_lock : __tsan_mutex_try_lock | __tsan_mutex_try_lock_failed;
    __tsan_mutex_post_lock(mutex, outcome, 0);
    return result;
}
