// FileDragOut_i: offers a file to other programs by dragging it out of the
// editor's window. Tests set one that records what it was asked; without one
// the drag source drags through the editor's own window.
#pragma once

#include <string>

namespace vintrel::gui {

class FileDragOut_i {
public:
    virtual ~FileDragOut_i() = default;
    // Runs the drag of the file at `path` until it is dropped or given up.
    virtual void dragFile(const std::string& path) = 0;
};

}  // namespace vintrel::gui
