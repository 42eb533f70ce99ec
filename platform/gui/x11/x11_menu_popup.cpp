// The pop-up's levels, grabs and local loop.
#include "platform/gui/x11/x11_menu_popup.h"

#include <X11/keysym.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/gui/menu_popup_painter.h"
#include "platform/gui/x11/x11_presenter.h"
#include "platform/os/clock.h"

namespace vintrel::gui::x11 {

namespace {

// Up to 20 tries 10 ms apart, about 200 ms, for the pointer and keyboard grabs.
constexpr int kGrabTries = 20;
constexpr uint32_t kGrabRetryMs = 10;
// The longest wait for one event, so the idle limit is checked at least this often.
constexpr int kPollMs = 20;

// One open menu window: its menu, where it lies on the screen, and the entry lit, -1 for none.
struct Level {
    COptionMenu* menu = nullptr;
    Window window = None;
    std::unique_ptr<X11Presenter> presenter;
    CRect bounds;  // root coordinates
    int32_t lit = -1;

    void paint() {
        // Repaints the whole window from 0,0, every entry with the lit one shown.
        presenter->present(paintMenuLevel(*menu, lit), {0, 0, bounds.width(), bounds.height()});
    }
};

// What one event did: the pop-up stays open, an entry was chosen, or the pop-up was dismissed.
enum class Outcome { kOpen, kChosen, kClosed };

void nameLevel(Display* d, Window window, size_t depth) {
    // "vintrel menu 0" for the first level, "vintrel menu 1" for the sub-level under it, and so
    // on.
    const std::string name = "vintrel menu " + std::to_string(depth);
    XStoreName(d, window, name.c_str());
}

class PopupRun {
public:
    PopupRun(X11Display& display, std::function<void(XEvent&)>& others)
        : display_(display), others_(others) {}
    // Ungrabs first, then destroys every level from the deepest out, and syncs so the windows are
    // gone on every path out of run.
    ~PopupRun() {
        Display* d = display_.get();
        XUngrabPointer(d, CurrentTime);
        XUngrabKeyboard(d, CurrentTime);
        while (!levels_.empty()) closeDeepest();
        XSync(d, False);
    }

    void open(COptionMenu& menu, CPoint rootPoint, int32_t leftEdgeIfNoRoom);
    bool grab();
    Window first() const { return levels_.front().window; }
    Outcome handle(XEvent& event);

    COptionMenu* chosenMenu = nullptr;
    int32_t chosenIndex = -1;

private:
    void closeDeepest();
    void closeBelow(size_t depth);
    size_t levelAt(int x, int y) const;
    void light(size_t depth, int32_t entry);
    void openSubMenuOf(size_t depth);
    Outcome choose(size_t depth, int32_t entry);
    Outcome key(XKeyEvent& event);

    X11Display& display_;
    std::function<void(XEvent&)>& others_;
    std::vector<Level> levels_;
};

void PopupRun::open(COptionMenu& menu, CPoint rootPoint, int32_t leftEdgeIfNoRoom) {
    Display* d = display_.get();
    const CPoint size = menuLevelSize(menu);
    const int32_t screenWidth = DisplayWidth(d, display_.screen());
    const int32_t screenHeight = DisplayHeight(d, display_.screen());
    int32_t x = rootPoint.x;
    // A level that would pass the screen's right edge flips: a sub-level ends at its parent's left
    // edge, the first level at the screen's edge. On a screen 1920 wide, a level 200 wide at x
    // 1800 whose parent starts at 1600 goes to 1400; a first level goes to 1720.
    if (x + size.x > screenWidth)
        x = leftEdgeIfNoRoom >= 0 ? leftEdgeIfNoRoom - size.x : screenWidth - size.x;
    // Then the level is kept on the screen, at 0 when it is wider than the screen.
    x = std::clamp(x, 0, std::max(0, screenWidth - size.x));
    const int32_t y = std::clamp(rootPoint.y, 0, std::max(0, screenHeight - size.y));
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.colormap = display_.colormap();
    attributes.border_pixel = 0;
    // With no background the server does not clear the window when it is exposed; paint fills it.
    attributes.background_pixmap = None;
    // Only exposures are selected: input reaches the pop-up through the grabs on the first level.
    attributes.event_mask = ExposureMask;
    Level level;
    level.menu = &menu;
    level.bounds = {x, y, x + size.x, y + size.y};
    level.window = XCreateWindow(
        d, RootWindow(d, display_.screen()), x, y, unsigned(size.x), unsigned(size.y), 0,
        display_.depth(), InputOutput, display_.visual(),
        CWOverrideRedirect | CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
    level.presenter = std::make_unique<X11Presenter>(display_, level.window, size.x, size.y);
    // Sub-levels are named at once; the first once it holds the grabs, so
    // whoever finds it by name may drive it.
    if (!levels_.empty()) nameLevel(d, level.window, levels_.size());
    XMapRaised(d, level.window);
    levels_.push_back(std::move(level));
    // Painted through the stored level, after the move into levels_.
    levels_.back().paint();
}

bool PopupRun::grab() {
    Display* d = display_.get();
    const Window window = levels_.front().window;
    constexpr unsigned kPointerMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    for (int attempt = 0; attempt < kGrabTries; ++attempt) {
        // Both grabs are on the first level; handle reads the root coordinates of the pointer
        // events, so every level is served.
        const bool pointer = XGrabPointer(d, window, False, kPointerMask, GrabModeAsync,
                                          GrabModeAsync, None, None, CurrentTime) == GrabSuccess;
        const bool keyboard = pointer && XGrabKeyboard(d, window, False, GrabModeAsync,
                                                       GrabModeAsync, CurrentTime) == GrabSuccess;
        if (keyboard) return true;
        // A pointer grab without the keyboard is let go, so a failed try holds neither.
        if (pointer) XUngrabPointer(d, CurrentTime);
        os::sleepMs(kGrabRetryMs);
    }
    return false;
}

void PopupRun::closeDeepest() {
    Level& level = levels_.back();
    // The presenter goes before the window it draws into.
    level.presenter.reset();
    XDestroyWindow(display_.get(), level.window);
    levels_.pop_back();
}

// Keeps levels 0 to depth: closeBelow(0) leaves only the first level.
void PopupRun::closeBelow(size_t depth) {
    while (levels_.size() > depth + 1) closeDeepest();
}

size_t PopupRun::levelAt(int x, int y) const {
    // Deepest first, since a sub-level may lie over its parent; size() means the point is on no
    // level.
    for (size_t i = levels_.size(); i-- > 0;) {
        if (levels_[i].bounds.pointInside({x, y})) return i;
    }
    return levels_.size();
}

void PopupRun::light(size_t depth, int32_t entry) {
    Level& level = levels_[depth];
    // Moving within the entry whose sub-menu is already open keeps that sub-menu and all levels
    // under it.
    const bool sameSubMenu = levels_.size() > depth + 1 && entry >= 0 &&
                             levels_[depth + 1].menu == level.menu->getSubMenu(entry);
    if (!sameSubMenu) closeBelow(depth);
    if (level.lit != entry) {
        level.lit = entry;
        level.paint();
    }
    // openSubMenuOf reads lit, so it runs only after lit has been set above.
    if (!sameSubMenu && entry >= 0 && level.menu->getSubMenu(entry)) openSubMenuOf(depth);
}

void PopupRun::openSubMenuOf(size_t depth) {
    Level& level = levels_[depth];
    COptionMenu* sub = level.menu->getSubMenu(level.lit);
    // A sub-menu with no entries opens no level.
    if (!sub || sub->getNbEntries() == 0) return;
    closeBelow(depth);
    // The sub-level starts at the parent's right edge, level with the lit row: entry 2 of a parent
    // at top 100 gives 100 + 2 * kMenuRowHeight.
    const CPoint beside{level.bounds.right, level.bounds.top + level.lit * kMenuRowHeight};
    open(*sub, beside, level.bounds.left);
}

Outcome PopupRun::choose(size_t depth, int32_t entry) {
    Level& level = levels_[depth];
    // No entry (-1) keeps the pop-up open.
    if (entry < 0) return Outcome::kOpen;
    // An entry with a sub-menu opens it instead of being chosen.
    if (level.menu->getSubMenu(entry)) {
        light(depth, entry);
        return Outcome::kOpen;
    }
    chosenMenu = level.menu;
    chosenIndex = entry;
    return Outcome::kChosen;
}

Outcome PopupRun::key(XKeyEvent& event) {
    // Index 0 is the unshifted symbol, so Shift does not change which key is seen.
    const KeySym symbol = XLookupKeysym(&event, 0);
    // Keys act on the deepest level only.
    const size_t depth = levels_.size() - 1;
    Level& level = levels_[depth];
    const int32_t count = level.menu->getNbEntries();
    switch (symbol) {
        case XK_Escape:
            return Outcome::kClosed;
        case XK_Up:
        case XK_Down: {
            // count - 1 steps back by one modulo count. With 5 entries and none lit, Up starts
            // from 0 and lights entry 4, Down starts from 4 and lights entry 0; from entry 4, Down
            // wraps to 0.
            const int32_t step = symbol == XK_Up ? count - 1 : 1;
            const int32_t from = level.lit < 0 ? (symbol == XK_Up ? 0 : count - 1) : level.lit;
            if (count > 0) {
                level.lit = (from + step) % count;
                level.paint();
            }
            return Outcome::kOpen;
        }
        case XK_Right:
            if (level.lit >= 0) openSubMenuOf(depth);
            return Outcome::kOpen;
        case XK_Left:
            // Left closes a sub-level but never the first level.
            if (levels_.size() > 1) closeDeepest();
            return Outcome::kOpen;
        case XK_Return:
        case XK_KP_Enter:
            // With nothing lit, choose gets -1 and the pop-up stays open.
            return choose(depth, level.lit);
        default:
            return Outcome::kOpen;
    }
}

Outcome PopupRun::handle(XEvent& event) {
    switch (event.type) {
        case Expose: {
            bool ours = false;
            for (Level& level : levels_) {
                if (level.window != event.xany.window) continue;
                level.paint();
                ours = true;
            }
            // Exposures of other windows on this connection go to the caller's handler, so those
            // windows still repaint while this loop runs.
            if (!ours) others_(event);
            return Outcome::kOpen;
        }
        case MotionNotify: {
            const size_t depth = levelAt(event.xmotion.x_root, event.xmotion.y_root);
            // Motion outside every level changes nothing, so the lit entries stay.
            if (depth == levels_.size()) return Outcome::kOpen;
            const Level& level = levels_[depth];
            light(depth, menuEntryAt(*level.menu, {event.xmotion.x_root - level.bounds.left,
                                                   event.xmotion.y_root - level.bounds.top}));
            return Outcome::kOpen;
        }
        case ButtonPress:
            // A press outside every level dismisses the pop-up; inside one, the release decides.
            return levelAt(event.xbutton.x_root, event.xbutton.y_root) == levels_.size()
                       ? Outcome::kClosed
                       : Outcome::kOpen;
        case ButtonRelease: {
            // The release of the click that opened the pop-up lands on no entry.
            const size_t depth = levelAt(event.xbutton.x_root, event.xbutton.y_root);
            if (depth == levels_.size()) return Outcome::kOpen;
            const Level& level = levels_[depth];
            return choose(depth,
                          menuEntryAt(*level.menu, {event.xbutton.x_root - level.bounds.left,
                                                    event.xbutton.y_root - level.bounds.top}));
        }
        case KeyPress:
            return key(event.xkey);
        default:
            // Every other event goes to the caller's handler.
            others_(event);
            return Outcome::kOpen;
    }
}

}  // namespace

X11MenuPopup::X11MenuPopup(X11Display& display, Window owner, std::function<void(XEvent&)> others,
                           std::function<void()> closed)
    : display_(display), owner_(owner), others_(std::move(others)), closed_(std::move(closed)) {}

bool X11MenuPopup::choose(COptionMenu& menu, CPoint where, COptionMenu*& chosenMenu,
                          int32_t& index) {
    const bool chosen = run(menu, where, chosenMenu, index);
    // closed_ runs after every run, whether an entry was chosen or not.
    if (closed_) closed_();
    return chosen;
}

bool X11MenuPopup::run(COptionMenu& menu, CPoint where, COptionMenu*& chosenMenu, int32_t& index) {
    // An empty menu opens no window.
    if (menu.getNbEntries() == 0) return false;
    Display* d = display_.get();
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    // `where` is in the owner's coordinates, while the levels live in root coordinates.
    if (!XTranslateCoordinates(d, owner_, RootWindow(d, display_.screen()), where.x, where.y,
                               &rootX, &rootY, &child)) {
        return false;
    }
    PopupRun run(display_, others_);
    run.open(menu, {rootX, rootY}, -1);
    // When the grabs fail, run's destructor removes the window already opened.
    if (!run.grab()) return false;
    // The first level is named only now that it holds the grabs.
    nameLevel(d, run.first(), 0);
    XFlush(d);
    uint32_t lastInput = os::clockMs();
    Outcome outcome = Outcome::kOpen;
    // Ends on a choice or dismissal, or after kIdleLimitMs with no motion, press or key; the
    // unsigned difference stays right when the millisecond clock wraps.
    while (outcome == Outcome::kOpen && os::clockMs() - lastInput < kIdleLimitMs) {
        XEvent event{};
        if (!display_.nextEvent(&event, kPollMs)) continue;
        if (event.type == MotionNotify || event.type == ButtonPress || event.type == KeyPress) {
            lastInput = os::clockMs();
        }
        outcome = run.handle(event);
    }
    // On anything but a choice, chosenMenu and index are left as they were.
    if (outcome != Outcome::kChosen) return false;
    chosenMenu = run.chosenMenu;
    index = run.chosenIndex;
    return true;
}

}  // namespace vintrel::gui::x11
