// Opening, idling and closing a plug-in's editor in our own window.
#include "tools/editor_session.h"

#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/clock.h"
#include "platform/vst2/aeffect.h"
#include "platform/vst2/vst_records.h"
#include "tools/host_session.h"

namespace tools {

namespace {

// Idles before the window is reported: its first frame is shown by then.
constexpr int kIdlesBeforeShown = 5;

}  // namespace

EditorRun runEditor(const std::string& pluginPath, uint32_t milliseconds,
                    const std::function<void(const EditorRun&)>& shown) {
    EditorRun run;
    HostSession session;
    if (!session.start(pluginPath, 44100.0f, 256)) {
        run.error = session.error();
        return run;
    }
    vst2::AEffect* effect = session.effect();
    auto dispatch = [&](int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
        return effect->dispatcher(effect, opcode, 0, value, ptr, 0.0f);
    };
    vst2::ERect* rect = nullptr;
    if (!(effect->flags & vst2::effFlagsHasEditor) ||
        dispatch(vst2::effEditGetRect, 0, &rect) == 0 || rect == nullptr) {
        run.error = "the plug-in has no editor";
        return run;
    }
    run.width = rect->right - rect->left;
    run.height = rect->bottom - rect->top;
    auto window = vintrel::gui::X11HostWindow::open(run.width, run.height, "vintrel-host");
    if (!window) {
        run.error = "no X display to show the editor on";
        return run;
    }
    run.window = window->id();
    if (dispatch(vst2::effEditOpen, 0, window->parentHandle()) == 0) {
        run.error = "the editor did not open";
        return run;
    }
    run.opened = true;
    const uint32_t start = vintrel::os::clockMs();
    // The picture is taken after a count of idles, not a time: on a busy
    // machine the idles may not all fit in the time asked for.
    auto keepShowing = [&] {
        return vintrel::os::clockMs() - start < milliseconds || run.idles < kIdlesBeforeShown;
    };
    while (keepShowing() && !window->pump()) {
        dispatch(vst2::effEditIdle);
        if (++run.idles == kIdlesBeforeShown && shown) shown(run);
        vintrel::os::sleepMs(kEditorIdleMs);
    }
    dispatch(vst2::effEditClose);
    session.stop();
    return run;
}

}  // namespace tools
