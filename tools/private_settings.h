// PrivateSettings: settings and data folders of the tools' own for a run, so
// an instrument they drive reads and writes nothing of the user's (stored
// key and velocity settings, sample-folder lists, a content root). The
// environment is put back and the folder removed at the end.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools {

class PrivateSettings {
public:
    // The settings store, the machine settings and the user's data home.
    PrivateSettings();
    ~PrivateSettings();
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;

    // Empty when no folder could be made.
    const std::string& folder() const { return folder_; }
    // Sets a variable for the run; the destructor puts its old value back.
    void set(const char* name, const std::string& value);

private:
    std::string folder_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace tools
