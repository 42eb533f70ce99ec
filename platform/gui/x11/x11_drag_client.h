// X11DragClient: a program of its own as far as the X server knows (its own
// connection and window) that drags a file over XDND, as a file manager
// would. The tests drop files onto the editor with it.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vintrel::gui {

class X11DragClient {
public:
    // Null without a display.
    static std::unique_ptr<X11DragClient> open();
    ~X11DragClient();
    X11DragClient(const X11DragClient&) = delete;
    X11DragClient& operator=(const X11DragClient&) = delete;

    // Grabs the pointer (a button must be held) and drags the file until the
    // release: true when a target took the drop.
    bool drag(const std::string& path);
    // The same with several files in one drag, as a file manager's selection.
    bool drag(const std::vector<std::string>& paths);
    // Whether the drag in progress has heard from the target under the
    // pointer that it takes the drop (any thread): a release from then on
    // drops there.
    bool targetAccepts() const;

    struct State;

private:
    explicit X11DragClient(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace vintrel::gui
