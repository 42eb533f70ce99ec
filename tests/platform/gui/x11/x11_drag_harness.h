// Drags over XDND on a real X server, for tests: an editor window whose right
// part records what is dropped on it, beside a drag source the test makes,
// and xdotool holding and moving the pointer between them while the test
// idles the editor.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/c_drag_container.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"

namespace x11_drag {

using namespace vintrel;
using namespace vintrel::gui;

constexpr int32_t kWidth = 300;
constexpr int32_t kHeight = 200;
// Where the source lies (x 0..100) and where the pointer presses on it.
const CRect kSourceRect{0, 0, 100, kHeight};
constexpr const char* kSourceX = "50";
constexpr const char* kSourceY = "100";

// Waits for a condition, at most 10 s; true when it came.
template <typename Condition>
bool waitFor(Condition condition) {
    const uint32_t start = os::clockMs();
    while (!condition()) {
        if (os::clockMs() - start > 10000) return false;
        os::sleepMs(2);
    }
    return true;
}

// The drop target: records that a drag entered and the files dropped.
class DropRecorder : public CView {
public:
    using CView::CView;
    void onDragEnter(CDrawContext*, CDragContainer*, const CPoint&) override { entered = true; }
    bool onDrop(CDrawContext*, CDragContainer* drag, const CPoint&) override {
        int32_t size = 0;
        int32_t type = 0;
        for (const void* item = drag->first(size, type); item; item = drag->next(size, type)) {
            if (type == CDragContainer::kFile) {
                paths.emplace_back(static_cast<const char*>(item), size_t(size));
            }
        }
        dropped = true;
        return true;
    }
    std::atomic<bool> entered{false};
    std::atomic<bool> dropped{false};
    std::vector<std::string> paths;
};

// An editor of the source the test makes at kSourceRect and a DropRecorder
// at x 150..300.
class DragEditor : public AEffGUIEditor {
public:
    using SourceMaker = std::function<CView*(const CRect&)>;
    explicit DragEditor(SourceMaker makeSource)
        : AEffGUIEditor(nullptr), makeSource_(std::move(makeSource)) {
        rect_.right = kWidth;
        rect_.bottom = kHeight;
    }
    ~DragEditor() override { close(); }
    bool open(void* parent) override {
        if (!AEffGUIEditor::open(parent)) return false;
        frame_ = new CFrame({0, 0, kWidth, kHeight}, nullptr, this);
        target = new DropRecorder({150, 0, kWidth, kHeight});
        frame_->addView(makeSource_(kSourceRect));
        frame_->addView(target);
        return true;
    }
    void close() override {
        AEffGUIEditor::close();
        if (frame_) frame_->forget();
        frame_ = nullptr;
    }
    DropRecorder* target = nullptr;

private:
    SourceMaker makeSource_;
};

// The editor in a host window and the pointer driven by xdotool.
class DragHarness {
public:
    explicit DragHarness(DragEditor::SourceMaker makeSource) : editor(std::move(makeSource)) {}

    // False without an X display or without xdotool: the test skips then.
    bool open() {
        xdotool_ = os::findProgram("xdotool");
        if (xdotool_.empty()) return false;
        host_ = X11HostWindow::open(kWidth, kHeight, "drag and drop test");
        return host_ && editor.open(host_->parentHandle());
    }
    void xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), xdotool_);
        os::runProgram(arguments);
    }
    void pressOnSource() { xdotool({"mousemove", kSourceX, kSourceY, "mousedown", "1"}); }
    // Moves the pointer over the drop view, a pixel further each time, until
    // the view sees the drag enter (the source's grab may come a moment later).
    bool moveOntoTarget() {
        return waitFor([&, x = 200]() mutable {
            xdotool({"mousemove", std::to_string(x++ % 260), "100"});
            return editor.target->entered.load();
        });
    }
    // Waits until the window thread is back in its idle loop once more: the
    // handler it was running when called has returned.
    bool waitForIdlePass() {
        const int seen = idlePasses_.load();
        return waitFor([&] { return idlePasses_.load() > seen; });
    }
    // Runs `script` on another thread while this one idles the editor.
    void whileIdling(const std::function<void()>& script) {
        std::atomic<bool> done{false};
        std::thread driver([&] {
            script();
            done = true;
        });
        while (!done) {
            editor.idle();
            ++idlePasses_;
            os::sleepMs(5);
        }
        driver.join();
        for (int i = 0; i < 5; ++i) editor.idle();
    }

    DragEditor editor;

private:
    std::string xdotool_;
    std::unique_ptr<X11HostWindow> host_;
    std::atomic<int> idlePasses_{0};
};

}  // namespace x11_drag
