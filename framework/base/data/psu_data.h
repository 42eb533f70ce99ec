// Payload messages handed to the instrument's editor-data entry. A sender builds
// one on its own stack and passes its address for one call; the receiver tells
// the kinds apart by their dynamic type and keeps nothing of them.
#pragma once

// The base of every payload message.
class PSUData_i {
public:
    virtual ~PSUData_i();

protected:
    PSUData_i() = default;
    PSUData_i(const PSUData_i&) = default;
    PSUData_i& operator=(const PSUData_i&) = default;
};

// A control of a grouped sound moved: the other sounds of the group follow by
// the same change of their normalised (0..1) value.
class GroupDeltaValue_c final : public PSUData_i {
public:
    explicit GroupDeltaValue_c(float deltaValue) : delta(deltaValue) {}

    float delta;
};
