// The REX library as a shared object opened at run time: the one place that
// calls dlopen, dlsym and dlclose for it.
#include <dlfcn.h>
#include <sys/stat.h>

#include "platform/os/trace.h"
#include "platform/rex/rex_library.h"

namespace vintrel::rex {
namespace {

template <typename Fn>
Fn lookUp(void* module, const char* name) {
    // dlsym gives null for a missing name, which complete() later catches.
    return reinterpret_cast<Fn>(::dlsym(module, name));
}

class SharedObjectRexLibrary final : public RexLibrary_i {
public:
    ~SharedObjectRexLibrary() override { unload(); }

    int load(const std::string& path) override {
        unload();
        struct stat info {};
        // stat follows links, so a link to a regular file passes; a relative or bare name, a
        // missing file, and a folder or device all answer kRexNotFound.
        if (path.empty() || path.front() != '/' || ::stat(path.c_str(), &info) != 0 ||
            !S_ISREG(info.st_mode)) {
            return kRexNotFound;
        }
        // RTLD_NOW resolves every symbol now, so missing dependencies fail here rather than at a
        // first call; RTLD_LOCAL keeps the library's symbols from serving objects loaded later.
        void* opened = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (opened == nullptr) {
            // dlerror may answer null, hence the placeholder in the trace.
            const char* why = ::dlerror();
            os::trace("REX library %s not loaded: %s", path.c_str(), why ? why : "?");
            return kRexLoadFailed;
        }
        RexEntryPoints found;
        found.create = lookUp<RexCreateFn>(opened, kCreateName);
        found.getInfo = lookUp<RexGetInfoFn>(opened, kGetInfoName);
        found.getSliceInfo = lookUp<RexGetSliceInfoFn>(opened, kGetSliceInfoName);
        found.renderSlice = lookUp<RexRenderSliceFn>(opened, kRenderSliceName);
        found.destroy = lookUp<RexDeleteFn>(opened, kDeleteName);
        // Any missing entry point closes the module again and leaves module_ null, so
        // entryPoints() keeps answering null.
        if (!found.complete()) {
            ::dlclose(opened);
            return kRexTooOld;
        }
        module_ = opened;
        entryPoints_ = found;
        return kRexOk;
    }

    void unload() override {
        if (module_ == nullptr) return;
        entryPoints_ = {};
        ::dlclose(module_);
        module_ = nullptr;
    }

    const RexEntryPoints* entryPoints() const override {
        // The pointer is to this object's own copy; it stays valid until unload or destruction.
        return module_ != nullptr ? &entryPoints_ : nullptr;
    }

private:
    void* module_ = nullptr;
    RexEntryPoints entryPoints_;
};

}  // namespace

std::unique_ptr<RexLibrary_i> makeSharedObjectRexLibrary() {
    return std::make_unique<SharedObjectRexLibrary>();
}

}  // namespace vintrel::rex
