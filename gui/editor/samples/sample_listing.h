// SampleListing: what the sample file list shows of one folder, its
// subfolders and its sample files, each by its name exactly as the file
// system gives it. The names are not cleaned as paths built from text are, so
// a file named "kick?.wav" lists, previews and loads as itself.
#pragma once

#include <string>
#include <vector>

#include "framework/base/text/text_string.h"

namespace GUI {

struct SampleListing {
    static constexpr int kMaxFolders = 64;
    static constexpr int kMaxFiles = 4096;

    std::vector<std::string> folders;
    std::vector<std::string> files;

    // Lists `folder`: subfolders (dot names hidden) and files whose extension
    // is one of `extensions` without case. Everything is read, then ordered
    // by the lower-cased name (one entry per such name), then cut to the
    // limits, so the names shown do not depend on the file system's order.
    // A missing or unreadable folder lists nothing.
    static SampleListing of(const std::string& folder, const StringList& extensions);
};

// folder + '/' + name, the bytes of both kept.
std::string joinRaw(const std::string& folder, const std::string& name);

}  // namespace GUI
