// Our host showing a plug-in's editor: a top-level window sized by
// effEditGetRect holds the editor, which gets effEditIdle every 20 ms for a
// given time, as a host's window thread would send it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tools {

struct EditorRun {
    bool opened = false;
    std::string error;
    int32_t width = 0;
    int32_t height = 0;
    uintptr_t window = 0;  // the host window's X id
    int idles = 0;
};

constexpr uint32_t kEditorIdleMs = 20;

// Loads the plug-in, opens its editor in a window of ours and idles it for
// `milliseconds` (or until the window is closed). `shown` is called once,
// after the first idles, with the window's id.
EditorRun runEditor(const std::string& pluginPath, uint32_t milliseconds,
                    const std::function<void(const EditorRun&)>& shown);

}  // namespace tools
