// RexLibrary_i: one REX library that can be loaded and unloaded, answering the
// loader's codes, and whose five entry points are reachable while it is
// loaded. The default implementation opens a shared object; tests install a
// scripted one to see every code the instrument must handle.
#pragma once

#include <memory>
#include <string>

#include "platform/rex/rex_api.h"

namespace vintrel::rex {

class RexLibrary_i {
public:
    virtual ~RexLibrary_i() = default;
    // Loads the library at `path`: kRexOk, or a failure code of rex_api.h.
    // A library already loaded is unloaded first.
    virtual int load(const std::string& path) = 0;
    virtual void unload() = 0;
    // The entry points while loaded, else null.
    virtual const RexEntryPoints* entryPoints() const = 0;
};

// A shared object opened with dlopen. Only an absolute path is opened (a bare
// name would make the system search its library folders for it): anything
// else, and a file that does not exist, answers kRexNotFound; a file that is
// no loadable library kRexLoadFailed; one that lacks an entry point
// kRexTooOld.
std::unique_ptr<RexLibrary_i> makeSharedObjectRexLibrary();

}  // namespace vintrel::rex
