// A headless editor object that notes what the instrument asked of it, as
// "call(argument,...)" texts in order, and what the instance looked like when
// the content scan ran.
#pragma once

#include <string>
#include <vector>

#include "instrument/editing/headless_editor.h"
#include "instrument/vintrel.h"

namespace editing_test {

class RecordingEditor : public HeadlessEditor_c {
public:
    // The instance is optional; without one scanContent only counts the scan.
    explicit RecordingEditor(Vintrel_c* instance = nullptr) : instance_(instance) {}

    void refresh() override { calls.push_back("refresh()"); }
    void redrawFrame() override { calls.push_back("redrawFrame()"); }
    void setSampleButton(int b, bool pressed) override {
        // Each call becomes a text such as "setSampleButton(3,on)", so tests can compare calls
        // with their arguments.
        calls.push_back("setSampleButton(" + std::to_string(b) + "," + (pressed ? "on" : "off") +
                        ")");
    }
    void showPadList(int pad, bool browser) override {
        calls.push_back("showPadList(" + std::to_string(pad) + "," + (browser ? "on" : "off") +
                        ")");
    }
    void showLoopList(int loop, bool browser) override {
        calls.push_back("showLoopList(" + std::to_string(loop) + "," + (browser ? "on" : "off") +
                        ")");
    }
    void setLoopSearchHelperTarget(int loop) override {
        calls.push_back("setLoopSearchHelperTarget(" + std::to_string(loop) + ")");
    }
    void updateSampleFolderLists() override { calls.push_back("updateSampleFolderLists()"); }
    void scanContent() override {
        // The scan is counted before the null check, so it counts even with no instance to
        // inspect.
        ++scans;
        if (instance_ == nullptr) return;
        // Read at the moment of the scan, not afterwards, so open's temporary state is what gets
        // noted.
        autoLoadDuringScan = instance_->samplePool().getAutoLoad();
        libraryScanDuringScan = instance_->plainState().libraryScan;
    }
    void loadKitFromLibrary(const Tool::Disk::Path_c& path) override {
        calls.push_back(std::string("loadKitFromLibrary(") + path.c_str() + ")");
    }
    // Looks for a text equal to the whole call, anywhere in the order.
    bool has(const std::string& call) const {
        for (const std::string& c : calls)
            if (c == call) return true;
        return false;
    }

    std::vector<std::string> calls;
    int scans = 0;
    // These defaults are the opposite of what a scan during open is expected to see, so the open
    // test passes only if a scan ran and read the instance.
    bool autoLoadDuringScan = true;
    bool libraryScanDuringScan = false;

private:
    Vintrel_c* instance_;
};

}  // namespace editing_test
