// vintrel-content: writes the project's start-up content (kit, its sample,
// the groove loop) below a content root, and on request a demo project.
//
//   vintrel-content ROOT [--demo FILE]
//
// Exit status 0 when every file was written or was already there as it would
// be written; 1 when a file could not be written or a different one is in
// its place (that file is left as it was); 2 for a wrong command line.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/starter_content.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: vintrel-content ROOT [--demo FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    std::string demo;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--demo") == 0 && i + 1 < argc) {
            demo = argv[++i];
        } else if (root.empty() && argv[i][0] != '-') {
            root = argv[i];
        } else {
            return usage();
        }
    }
    if (root.empty()) return usage();
    const tools::ContentReport report = tools::writeStarterContent(root, demo);
    for (const std::string& file : report.files) std::printf("%s\n", file.c_str());
    if (!report.error.empty()) {
        std::fprintf(stderr, "vintrel-content: %s\n", report.error.c_str());
        return 1;
    }
    return 0;
}
