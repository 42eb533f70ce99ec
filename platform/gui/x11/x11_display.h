// X11Display: one editor's own connection to the X server, used only on the
// thread that opened it, with the TrueColor visual its windows use, whether
// MIT-SHM is offered, and the atoms the window needs.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <array>
#include <cstdint>
#include <memory>

namespace vintrel::gui::x11 {

class X11Display {
public:
    // The connection named by DISPLAY; null without a server, or without a
    // 24 or 32-bit TrueColor visual of 8 bits a colour.
    static std::unique_ptr<X11Display> open();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    Display* get() const { return display_; }
    int screen() const { return screen_; }
    Visual* visual() const { return visual_.visual; }
    int depth() const { return visual_.depth; }
    Colormap colormap() const { return colormap_; }
    // Bit positions of red, green and blue in the visual's pixels.
    int redShift() const { return redShift_; }
    int greenShift() const { return greenShift_; }
    int blueShift() const { return blueShift_; }
    bool offersSharedMemory() const { return sharedMemory_; }

    // Runs the requests `send` makes and waits for the server: false when
    // any of them failed.
    template <typename Send>
    bool succeeds(Send send) {
        XSync(display_, False);
        const unsigned long before = errors();
        send();
        XSync(display_, False);
        return errors() == before;
    }
    unsigned long errors() const;
    // The next event, or false once waitMs passed without one: loops that
    // must end on time never block in XNextEvent.
    bool nextEvent(XEvent* event, int waitMs);
    // Sends a client message of five 32-bit words about window `about` to
    // `deliverTo` (the same window, or a proxy it named) and flushes: a
    // receiver that is gone only costs a counted error.
    void sendMessage(Window deliverTo, Window about, Atom type, const std::array<long, 5>& words);

    Atom wmDeleteWindow = None;
    Atom wmProtocols = None;
    // Drag and drop between programs (XDND).
    struct Dnd {
        Atom aware, proxy, enter, position, status, leave, drop, finished, selection, typeList,
            actionCopy, uriList, data;
    } dnd{};

private:
    explicit X11Display(Display* display);
    bool findVisual();

    Display* display_;
    int screen_ = 0;
    XVisualInfo visual_{};
    Colormap colormap_ = None;
    bool ownColormap_ = false;
    int redShift_ = 16;
    int greenShift_ = 8;
    int blueShift_ = 0;
    bool sharedMemory_ = false;
};

}  // namespace vintrel::gui::x11
