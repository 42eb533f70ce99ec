// An editor object for the command tests: it hands out the sample browsers'
// selections it was given and notes the further requests the commands make,
// with the host call depth each one saw.
#pragma once

#include <string>
#include <vector>

#include "tests/instrument/editing/recording_editor.h"

namespace editing_test {

class CommandRecordingEditor : public RecordingEditor {
public:
    explicit CommandRecordingEditor(Vintrel_c& instance) : instance_(instance) {}

    std::vector<std::string> getSelectedPadSamples() override { return padSelection; }
    std::vector<std::string> getSelectedLoopSamples() override { return loopSelection; }
    void sendListSwitchEvents(int state) override { note("sendListSwitchEvents", state); }
    void openQuickSampleDir(bool forPads) override { note("openQuickSampleDir", forPads); }
    void searchKits() override { note("searchKits"); }
    void searchPads(int pad, bool clear) override { note("searchPads", pad, clear); }
    void stepKit(const std::string& name, bool next) override {
        calls.push_back("stepKit(" + name + "," + std::to_string(next) + ")");
    }
    void savePadToLibrary(int pad, const Tool::Disk::Path_c& path) override {
        calls.push_back("savePadToLibrary(" + std::to_string(pad) + "," + path.c_str() + ")");
    }
    void updateExternalEditorLabel() override { note("updateExternalEditorLabel"); }

    std::vector<std::string> padSelection;
    std::vector<std::string> loopSelection;
    // The host call depth inside the last request.
    int depthSeen = 0;

private:
    template <typename... Values>
    void note(const std::string& call, Values... values) {
        std::string text = call + "(";
        ((text += std::to_string(values) + ","), ...);
        if (text.back() == ',') text.pop_back();
        calls.push_back(text + ")");
        depthSeen = instance_.hostCallDepth();
    }
    Vintrel_c& instance_;
};

}  // namespace editing_test
