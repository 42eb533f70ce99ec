// ScratchFolder: a fresh empty folder for one test, removed with its contents
// afterwards, so tests that write files can run in parallel processes. It is
// the shared TempFolder under the name the tuning tests use; the tag only
// says which test made it.
#pragma once

#include <string>

#include "platform/os/scoped_test_env.h"

class ScratchFolder : public vintrel::testing::TempFolder {
public:
    explicit ScratchFolder(const std::string& /*tag*/) {}

    std::string file(const std::string& name) const { return *this / name; }
};
