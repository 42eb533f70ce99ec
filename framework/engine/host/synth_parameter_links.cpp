// Synth: indices tied to each other. Link rows make the editor controls of
// aliases of one parameter refresh together; value links pass a value written
// to one index on to another. Here too the editor refresh itself and the
// host's display update.
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth.h"

void Synth::addParameterLink(int index, int linked) {
    links_.addLink(index, linked);
}

// Every other entry of the same owner, part code and parameter id shows the
// same value as `index`.
void Synth::linkParameterAliases(Part_c* owner, int partCode, int id, int index) {
    if (owner == nullptr || !links_.hasRows() || index < 0 || index >= counts_.parameterTableSize) {
        return;
    }
    const int entries = static_cast<int>(parameterTable_.size());
    for (int i = 0; i < entries; ++i) {
        const EPAS_c& entry = parameterTable_[i];
        if (i != index && entry.owner == owner && entry.part == partCode &&
            entry.parameterId == id) {
            links_.addLink(i, index);
        }
    }
}

// One level deep: a target that is itself a source does not pass the value
// on, so two indices linked both ways set each other once.
void Synth::applyParameterLinks(int source, float value) {
    if (applyingLinks_.exchange(true)) return;
    for (int i = 0; i < links_.valueLinkCount(); ++i) {
        const ValueLink& link = links_.valueLink(i);
        if (source < 0) {
            applyParameter(link.target, getNormalizedParameter(link.source));
        } else if (link.source == source) {
            applyParameter(link.target, value);
        }
    }
    applyingLinks_.store(false);
}

void Synth::refreshEditorParameter(int index, bool flag) {
    if (!editorRefreshEnabled_ || editor_ == nullptr) return;
    if (index < 0 || index >= counts_.parameterTableSize) return;
    editor_->parameterChanged(index, flag);
    links_.forEachLink(index,
                       [this, flag](int linked) { editor_->parameterChanged(linked, flag); });
}

void Synth::refreshEditorParameters(Part_c* owner, int id, int part, bool flag) {
    const int current = currentPart_.load();
    const int entries = static_cast<int>(parameterTable_.size());
    for (int i = 0; i < entries; ++i) {
        const EPAS_c& entry = parameterTable_[i];
        if (entry.owner != owner || entry.parameterId != id) continue;
        if (entry.part == part || (entry.part == EPAS_c::kCurrentPart && part == current)) {
            refreshEditorParameter(i, flag);
        }
    }
}

void Synth::refreshEditor() {
    if (editorRefreshEnabled_ && editor_ != nullptr) editor_->requestFullRefresh();
}

// The host is not called from the audio thread for it: the idle tick sends it.
// On the audio thread or a timer's the update waits for the host's thread.
void Synth::requestDisplayUpdate() {
    if (!defaultsLoaded_) return;
    if (offHostThread()) {
        hostNotices_.requestDisplayUpdate();
    } else {
        updateDisplay();
    }
}
