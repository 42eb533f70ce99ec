// The framework editor's window: the frame and its two main frames, the
// numbered sub-frames, the page operations and the frame-switch rules, and
// the teardown that releases each view exactly once.
#include <algorithm>
#include <chrono>

#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/editor/synth_editor.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_frame.h"

namespace vintrel::gui {

namespace {

// When getHostKind reports this value, applyFrameSwitches sets queue_.fullRefresh on every call
// that gets past its guard.
constexpr int32_t kHostKindRefreshingAll = 6;

// The leading entries above 0 of a list of at most `limit`.
int32_t leadingIds(const int32_t* ids, int32_t limit) {
    // Counting stops at the first entry of 0 or below. For example, {3, 5, 0, 7} gives 2. Rule
    // lists are filled with -1 past their ids, so their unused tail ends the count.
    int32_t count = 0;
    while (count < limit && ids[count] > 0) ++count;
    return count;
}

}  // namespace

bool SynthEditor_c::open(void* parentWindow) {
    // A second open while frame_ exists fails. This is also the only place windowThread_ is
    // recorded for onWindowThread.
    if (!synth_ || !bitmapsPresent_ || frame_) return false;
    EditorCallScope scope(synth_);
    windowThread_.store(std::this_thread::get_id());
    // With no parent window, the base open is skipped and the frame is built without a system
    // window.
    if (parentWindow && !AEffGUIEditor::open(parentWindow)) return false;
    systemWindow_ = parentWindow;
    hovered_ = nullptr;
    frame_ = new CFrame(CRect(0, 0, width_, height_), parentWindow, this);
    frontFrame_ = new CModulFrameVx(0, 0, background_->getWidth(), background_->getHeight(), frame_,
                                    background_, "MainEditFrame");
    if (backBitmap_)
        backFrame_ = new CModulFrameVx(0, 0, backBitmap_->getWidth(), backBitmap_->getHeight(),
                                       frame_, backBitmap_, "MainBackFrame");
    frame_->addView(frontFrame_);
    if (backFrameShown_) {
        // Clearing the flag first lets toggleBackFrame, which finds the front frame shown, swap to
        // the back frame and set the flag true again. A reopened editor therefore returns to the
        // back page.
        backFrameShown_ = false;
        toggleBackFrame();
    }
    applyControlColor(0);
    return true;
}

// Asked from inside a press loop (a host answering the loop's idle work),
// the close waits for the press to end: the loop's views stay until then.
void SynthEditor_c::close() {
    if (!open_.load() && !frame_) return;
    // Clearing open_ first makes applyFrameSwitches return at once. When deferClose reports true,
    // the base close and destroyGui are skipped here.
    open_.store(false);
    if (deferClose()) return;
    AEffGUIEditor::close();
    destroyGui();
}

void SynthEditor_c::createSubFrame(int32_t index, int32_t x, int32_t y, CBitmap* bitmap,
                                   const char* name) {
    // Index 0 is never a sub-frame. An occupied index is never replaced, and a zero-sized bitmap
    // makes no frame.
    if (index < 1 || index >= kSubFrames || x < 0 || y < 0 || !bitmap) return;
    if (bitmap->getWidth() == 0 || bitmap->getHeight() == 0 || subFrames_[index]) return;
    subFrames_[index] =
        new CModulFrameVx(x, y, bitmap->getWidth(), bitmap->getHeight(), frame_, bitmap, name);
}

void SynthEditor_c::createSubFrame(int32_t index, const CRect& size, CBitmap* bitmap,
                                   const char* name) {
    // With a bitmap, only size's origin is used; the frame takes the bitmap's own width and
    // height.
    if (bitmap) {
        createSubFrame(index, size.left, size.top, bitmap, name);
        return;
    }
    if (index < 1 || index >= kSubFrames || size.left < 0 || size.top < 0 || subFrames_[index])
        return;
    if (size.width() <= 0 || size.height() <= 0) return;
    auto* frame =
        new CModulFrameVx(size.left, size.top, size.width(), size.height(), frame_, nullptr, name);
    frame->setBackgroundColor(darkColor_);
    subFrames_[index] = frame;
}

CModulFrameVx* SynthEditor_c::getSubFrame(int32_t index) const {
    return index >= 1 && index < kSubFrames ? subFrames_[index] : nullptr;
}

void SynthEditor_c::enterMainFrame(int32_t index, CModulFrameVx* frame) {
    // Only the front or back frame may be entered, and only into an empty index. This lets rules
    // and page operations reach a main frame by its number.
    if (index < 1 || index >= kSubFrames || subFrames_[index]) return;
    if (frame && (frame == frontFrame_ || frame == backFrame_)) subFrames_[index] = frame;
}

void SynthEditor_c::toggleFramePage(CViewContainer* host, const int32_t* ids, int32_t n,
                                    bool& changed) {
    // The target is ids[n], with n clamped to the list. For example, {4, 5, 6} with n = 7 picks id
    // 6.
    if (!host || !ids || ids[0] == 0) return;
    const int32_t count = leadingIds(ids, FrameSwitchRule::kListLength);
    if (count == 0) return;
    CModulFrameVx* target = getSubFrame(ids[std::clamp(n, 0, count - 1)]);
    if (!target) return;
    const bool shownBefore = host->isChild(target);
    if (shownBefore) {
        host->removeView(target, false);
    } else {
        for (int32_t j = 0; j < count; ++j) {
            CModulFrameVx* f = getSubFrame(ids[j]);
            // A listed id with no frame ends the call before the target is shown.
            if (!f) return;
            if (host->isChild(f)) {
                host->removeView(f, false);
                changed = true;
                break;
            }
        }
    }
    auto* modul = dynamic_cast<CModulFrameVx*>(host);
    // A host outside the window never gets the target added. A target that was already shown is
    // then simply hidden.
    const bool inWindow = frame_ && (host == frame_ || (modul && modul->hasAncestor(frame_)));
    if (!inWindow) {
        if (shownBefore) changed = true;
        return;
    }
    host->addView(target);
    // An already shown target is removed and re-added without setting changed. This lets the loop
    // in applyFrameSwitches settle.
    if (!shownBefore) changed = true;
    requestFullRefresh();
    target->setDirty();
}

void SynthEditor_c::showViewPage(CViewContainer* container, CView* const* views, int32_t n) {
    if (!container || !views || !views[0]) return;
    int32_t count = 0;
    while (views[count]) ++count;
    // The list ends at its first null, and n is clamped into it. Nothing is refreshed if the
    // chosen view is already shown.
    CView* shown = views[std::clamp(n, 0, count - 1)];
    if (container->isChild(shown)) return;
    for (int32_t i = 0; i < count; ++i) container->removeView(views[i], false);
    container->addView(shown);
    requestFullRefresh();
    shown->setDirty();
}

void SynthEditor_c::moveFrame(int32_t a, int32_t b) {
    CModulFrameVx* parent = getSubFrame(a);
    CModulFrameVx* child = getSubFrame(b);
    if (!parent || !child) return;
    // The child is detached from wherever it hangs. It is re-attached only when the parent lies in
    // the window, and is otherwise left free-standing.
    if (CViewContainer* old = child->getParentView()) old->removeView(child, false);
    if (frame_ && parent->hasAncestor(frame_)) {
        parent->addView(child);
        child->setDirty();
    }
}

void SynthEditor_c::addFrameSwitch(int32_t binding, int32_t host,
                                   std::initializer_list<int32_t> ids) {
    addFrameSwitch(binding, host, ids.begin(), int32_t(ids.size()));
}

void SynthEditor_c::addFrameSwitch(int32_t binding, int32_t host, const int32_t* ids,
                                   int32_t count) {
    // Rules past kMaxRules are dropped. Ids past kListLength are cut off, and the unused entries
    // are filled with -1.
    if (ruleCount_ >= kMaxRules || !ids) return;
    FrameSwitchRule& rule = rules_[ruleCount_++];
    rule.binding = binding;
    rule.host = host;
    rule.frames.fill(-1);
    std::copy_n(ids, std::clamp(count, 0, FrameSwitchRule::kListLength), rule.frames.begin());
}

void SynthEditor_c::applyFrameSwitches(int32_t binding) {
    if (!synth_ || !open_.load()) return;
    const auto begin = rules_.begin();
    const auto end = begin + ruleCount_;
    const bool named = std::any_of(
        begin, end, [binding](const FrameSwitchRule& r) { return r.binding == binding; });
    // A binding of -1 applies every rule. A binding named by any rule also applies every rule, not
    // just its own. Passes repeat until none changes a page, and arrangeFrames runs after each
    // pass that does.
    if (binding == -1 || named) {
        for (bool changed = true; changed;) {
            changed = false;
            for (auto rule = begin; rule != end; ++rule) {
                if (rule->binding <= 0) continue;
                const int32_t v = synth_->getIntParameter(rule->binding);
                toggleFramePage(getSubFrame(rule->host), rule->frames.data(), v, changed);
            }
            if (changed) arrangeFrames();
        }
    }
    if (synth_->getHostKind() == kHostKindRefreshingAll) queue_.fullRefresh = true;
}

void SynthEditor_c::toggleBackFrame() {
    // Off the window thread, the swap is posted to be done later.
    if (!onWindowThread()) {
        posts_.postBackFrameSwap();
        return;
    }
    if (!backFrame_ || !synth_ || !frame_) return;
    // If the front frame is shown, the back frame replaces it; otherwise the front frame returns.
    if (frame_->isChild(frontFrame_)) {
        if (backBitmap_) swapMainFrames(frontFrame_, backFrame_, backBitmap_, true);
    } else if (background_ && frontFrame_) {
        swapMainFrames(backFrame_, frontFrame_, background_, false);
    }
    frame_->setDirty();
}

void SynthEditor_c::swapMainFrames(CModulFrameVx* from, CModulFrameVx* to, CBitmap* bitmap,
                                   bool back) {
    frame_->removeView(from, false);
    width_ = bitmap->getWidth();
    height_ = bitmap->getHeight();
    frame_->setSize(width_, height_);
    frame_->setMouseableArea(CRect(0, 0, width_, height_));
    // The height goes in the third field and the width in the fourth, both narrowed to int16_t.
    rect_ = {0, 0, int16_t(height_), int16_t(width_)};
    frame_->addView(to);
    backFrameShown_ = back;
}

void SynthEditor_c::releaseView(CView** view) {
    if (!view || !*view) return;
    // A container releases its children first. The view is then detached without release and
    // forgotten once, and the caller's pointer is nulled.
    if (auto* container = dynamic_cast<CViewContainer*>(*view)) container->removeAll(true);
    if (CViewContainer* parent = (*view)->getParentView()) parent->removeView(*view, false);
    (*view)->forget();
    *view = nullptr;
}

void SynthEditor_c::destroyGui() {
    if (!frame_) return;
    // Waits up to five times 50 ms for a running refresh, then tears down regardless.
    for (int32_t i = 0; i < 5 && queue_.refreshing; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Free-standing sub-frames are released once each, their children with them.
    detachSubFrames(kSubFrames);
    for (auto& slot : subFrames_) {
        // The main frames are skipped here because releaseMainFrames releases them.
        if (slot == frontFrame_ || slot == backFrame_) continue;
        CView* view = slot;
        releaseView(&view);
        slot = nullptr;
    }
    releaseMainFrames();
    frame_->forget();
    frame_ = nullptr;
    for (auto& rule : rules_) rule = FrameSwitchRule{};
    resetTables();
}

void SynthEditor_c::releaseMainFrames() {
    // Sub-frames were detached earlier, so removeAll releases only each main frame's own children.
    for (CModulFrameVx** main : {&frontFrame_, &backFrame_}) {
        if (!*main) continue;
        (*main)->removeAll(true);
        if (frame_->isChild(*main)) frame_->removeView(*main, false);
        (*main)->forget();
        *main = nullptr;
    }
}

void SynthEditor_c::detachSubFrames(int32_t count) {
    // The first pass unnests sub-frames from each other depth-first. The second detaches those
    // still under the front frame, leaving each free-standing for release.
    count = std::clamp(count, 0, kSubFrames);
    for (int32_t i = 1; i < count; ++i) {
        if (subFrames_[i]) detachChildren(i, count);
    }
    for (int32_t i = 1; i < count; ++i) {
        if (subFrames_[i] && frontFrame_ && frontFrame_->isChild(subFrames_[i]))
            frontFrame_->removeView(subFrames_[i], false);
    }
}

void SynthEditor_c::detachChildren(int32_t k, int32_t count) {
    for (int32_t j = 1; j < count; ++j) {
        // Frame j's own nested sub-frames are detached before j leaves k, so no nested frame stays
        // attached.
        if (!subFrames_[j] || !subFrames_[k]->isChild(subFrames_[j])) continue;
        detachChildren(j, count);
        subFrames_[k]->removeView(subFrames_[j], false);
    }
}

void SynthEditor_c::removeSubFrameFrom(CViewContainer* container, int32_t index, bool release) {
    CModulFrameVx* f = getSubFrame(index);
    if (!container || !f) return;
    container->removeView(f, release);
    // After a release, the index is emptied so destroyGui does not release the frame again.
    // Without release, the frame stays registered for reuse.
    if (release) subFrames_[index] = nullptr;
}

void SynthEditor_c::removeSubFrameFromSubFrame(int32_t a, int32_t b, bool release) {
    // Index a names the container. An unknown a or b does nothing.
    removeSubFrameFrom(getSubFrame(a), b, release);
}

}  // namespace vintrel::gui
