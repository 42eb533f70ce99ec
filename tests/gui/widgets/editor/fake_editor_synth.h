// An instrument double for the framework editor: parameters by id with a
// normalised value, range, default, curve and display text; every write,
// step, payload, learn and name-group update is recorded. The records are
// touched only on the window thread; the call depth is atomic.
#pragma once

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "framework/base/data/dragged_file_path.h"
#include "framework/base/data/psu_data.h"
#include "gui/widgets/editor/editor_synth.h"

namespace widgets_test {

class FakeEditorSynth final : public vintrel::gui::EditorSynth_i {
public:
    // One parameter's state. value is normalised to 0..1 and mapped onto min..max by
    // getIntParameter.
    struct Parameter {
        float value = 0;
        int min = 0;
        int max = 127;
        int defaultValue = 0;
        float curve = 0;
        float normalizedDefault = 0;
        // The text shown for ids never given one.
        std::string display = "-";
    };
    // One recorded call, holding the written value, a step's ±1 or a learn's button flag.
    struct Write {
        int id;
        float value;
        // Defaulted equality lets tests compare single records and whole vectors with EXPECT_EQ.
        bool operator==(const Write&) const = default;
    };
    struct EditorData {
        int id = 0;
        // Set only when the payload is a GroupDeltaValue_c, so tests can tell a delta payload from
        // one without.
        std::optional<float> delta;
        // A file drop's record.
        std::string viewName;
        int viewTag = -1;
        std::vector<std::string> paths;
    };

    // Inserts a default Parameter for a new id, unlike the const readers, which go through find.
    Parameter& operator[](int id) { return parameters[id]; }

    int getParameterMin(int id) const override { return find(id).min; }
    int getParameterMax(int id) const override { return find(id).max; }
    // Decimals, item text and kind are fixed, whatever the id.
    int getParameterDecimals(int) const override { return 0; }
    const char* getParameterItemText(int) const override { return nullptr; }
    int getParameterKind(int) const override { return 0; }
    int getIntParameter(int id) const override {
        const Parameter& p = find(id);
        // Rounds to nearest. With 0..127 and value 0.5, 63.5 + 0.5 truncates to 64.
        return p.min + int(p.value * float(p.max - p.min) + 0.5f);
    }
    void getParameterDisplayText(int id, char* out, int length) override {
        ++displayTexts[id];
        // Copies at most length - 1 characters and then terminates, so a longer display text is
        // cut.
        std::strncpy(out, find(id).display.c_str(), size_t(length) - 1);
        out[length - 1] = 0;
    }
    bool handleOpcode(int code, int, int, void*) override {
        opcodes.push_back(code);
        // Records the opcode and always reports it unhandled.
        return false;
    }
    TransportPart_i* getTransportPart(int) const override { return nullptr; }

    float getNormalizedParameter(int id) const override {
        // Counted so tests can tell whether the editor read values back. The counter is mutable
        // because this getter is const.
        ++reads;
        return find(id).value;
    }
    float getNormalizedParameterDefault(int id) const override {
        return find(id).normalizedDefault;
    }
    int getParameterDefault(int id) const override { return find(id).defaultValue; }
    float getParameterCurve(int id) const override { return find(id).curve; }
    void setParameterAutomated(int id, float value) override {
        // Records the write and stores it, so a later read returns it.
        writes.push_back({id, value});
        parameters[id].value = value;
    }
    void setIntParameter(int id, int value) override {
        Parameter& p = parameters[id];
        // The inverse of getIntParameter, where a min..max span of zero or less gives 0. It is not
        // recorded in writes.
        p.value = p.max > p.min ? float(value - p.min) / float(p.max - p.min) : 0;
    }
    void stepParameter(int id, bool up) override {
        steps.push_back({id, up ? 1.0f : -1.0f});
        // Steps are recorded as +1 or -1, while the value moves by a quarter, unclamped.
        parameters[id].value += up ? 0.25f : -0.25f;
    }
    void setStringParameter(int id, const char* text) override { strings[id] = text; }
    void handleEditorData(int id, PSUData_i* payload) override {
        auto* delta = dynamic_cast<GroupDeltaValue_c*>(payload);
        EditorData data;
        data.id = id;
        // Any other payload type still gets a record, holding only its id.
        if (delta) data.delta = delta->delta;
        if (auto* drop = dynamic_cast<DraggedFilePath_c*>(payload)) {
            data.viewName = drop->viewName;
            data.viewTag = drop->tag;
            data.paths = drop->paths;
        }
        editorData.push_back(std::move(data));
        // The hook runs after the record is stored.
        if (onPayload) onPayload(id, payload);
    }
    void learnParameter(int id, bool rightButton) override {
        // The button is kept in the value field as 1 or 0.
        learns.push_back({id, float(rightButton)});
    }
    void beginEdit(int) override {}
    void endEdit(int) override {}
    void idleTick() override { ++idleTicks; }
    void updateNameGroupsForParameter(int id) override { nameGroupUpdates.push_back(id); }
    bool isAllocated() const override { return allocated; }
    int getHostKind() const override { return hostKind; }
    void enterCall() override { callDepth.fetch_add(1); }
    void leaveCall() override { callDepth.fetch_sub(1); }

    std::map<int, Parameter> parameters;
    std::vector<Write> writes;
    std::vector<Write> steps;
    std::vector<Write> learns;
    std::vector<EditorData> editorData;
    std::map<int, std::string> strings;
    std::map<int, int> displayTexts;
    std::vector<int> nameGroupUpdates;
    std::vector<int> opcodes;
    mutable int reads = 0;
    int idleTicks = 0;
    bool allocated = true;
    int hostKind = 0;
    std::atomic<int> callDepth{0};
    // Sees every payload while it is alive.
    std::function<void(int, PSUData_i*)> onPayload;

private:
    const Parameter& find(int id) const {
        // Unknown ids read one shared default Parameter without inserting it, so reads never grow
        // the map.
        static const Parameter none;
        auto found = parameters.find(id);
        return found == parameters.end() ? none : found->second;
    }
};

}  // namespace widgets_test
