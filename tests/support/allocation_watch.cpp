// Sees every allocation and free of the test program and counts those made on
// the audio thread.
//
// Under AddressSanitizer or ThreadSanitizer the sanitizer owns malloc, and it
// calls hooks we install for every malloc, new, free and delete. Without a
// sanitizer this file defines the malloc family itself and forwards to the C
// library's own entries, so every allocation of the program, operator new's
// included, passes here. The functions are exported from the test program,
// which the dynamic linker then prefers to the C library's.
#include "support/allocation_watch.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

#include "framework/base/threads/audio_thread.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VINTREL_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VINTREL_SANITIZER_ALLOCATOR 1
#endif
#endif

namespace {

std::atomic<unsigned> allocations{0};
std::atomic<unsigned> frees{0};

void countAllocation() {
    if (isAudioThread()) allocations.fetch_add(1, std::memory_order_relaxed);
}

void countFree(const volatile void* memory) {
    if (memory != nullptr && isAudioThread()) frees.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

#ifdef VINTREL_SANITIZER_ALLOCATOR

// The sanitizers' allocator interface; declared here because not every
// compiler ships its header.
using MallocHook = void (*)(const volatile void* memory, size_t size);
using FreeHook = void (*)(const volatile void* memory);
extern "C" int __sanitizer_install_malloc_and_free_hooks(MallocHook onMalloc, FreeHook onFree);

namespace {

void onMalloc(const volatile void*, size_t) {
    countAllocation();
}

void onFree(const volatile void* memory) {
    countFree(memory);
}

}  // namespace

void realtime_check::startAllocationWatch() {
    static const int installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
    (void)installed;
}

#else

// The C library's own allocator entries, exported beside the public names.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* memory);
}

#define VINTREL_ALLOCATOR_EXPORT extern "C" __attribute__((visibility("default")))

VINTREL_ALLOCATOR_EXPORT void* malloc(size_t size) noexcept {
    countAllocation();
    return __libc_malloc(size);
}

VINTREL_ALLOCATOR_EXPORT void* calloc(size_t count, size_t size) noexcept {
    countAllocation();
    return __libc_calloc(count, size);
}

VINTREL_ALLOCATOR_EXPORT void* realloc(void* memory, size_t size) noexcept {
    countAllocation();
    return __libc_realloc(memory, size);
}

VINTREL_ALLOCATOR_EXPORT void* memalign(size_t alignment, size_t size) noexcept {
    countAllocation();
    return __libc_memalign(alignment, size);
}

VINTREL_ALLOCATOR_EXPORT void* aligned_alloc(size_t alignment, size_t size) noexcept {
    countAllocation();
    return __libc_memalign(alignment, size);
}

VINTREL_ALLOCATOR_EXPORT int posix_memalign(void** out, size_t alignment, size_t size) noexcept {
    countAllocation();
    const bool powerOfTwo = alignment != 0 && (alignment & (alignment - 1)) == 0;
    if (!powerOfTwo || alignment % sizeof(void*) != 0) return EINVAL;
    void* memory = __libc_memalign(alignment, size);
    if (memory == nullptr) return ENOMEM;
    *out = memory;
    return 0;
}

VINTREL_ALLOCATOR_EXPORT void free(void* memory) noexcept {
    countFree(memory);
    __libc_free(memory);
}

void realtime_check::startAllocationWatch() {}

#endif

unsigned realtime_check::allocationsOnAudioThread() {
    return allocations.load(std::memory_order_relaxed);
}

unsigned realtime_check::freesOnAudioThread() {
    return frees.load(std::memory_order_relaxed);
}
