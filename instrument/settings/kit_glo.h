// KitGlo_c: the loaded kit as a whole ("SKG2"), one program slot of 28
// parameters: its name, kind, rating, style and user texts that the kit
// library shows and searches, the kit search's values and comparisons, and
// whether the kit's samples went into the library when it was saved. The
// instrument registers it as a single block (the bank chunk carries its row)
// and every kit file ends with the row. Parameter 0 is a reserved place with
// no descriptor, stored as one integer; the order, ranges and item texts are
// the stored layout.
#pragma once

#include "framework/base/parts/part.h"

class KitGlo_c : public Part_c {
public:
    static constexpr int kPartId = 0x534B4732;  // "SKG2"
    static constexpr int kParameterCount = 28;

    enum Parameter : int {
        kReserved = 0,
        kKitName = 1,
        kType = 2,
        kMultisampled = 3,
        kRating = 4,
        kStyle = 5,
        kUser = 6,  // + 0..3
        kSearchName = 10,
        kSearchType = 11,
        kSearchMultisampled = 12,
        kSearchRating = 13,
        kSearchStyle = 14,
        kSearchUser = 15,  // + 0..3
        kNameCriteria = 19,
        kRatingCriteria = 20,
        kStyleCriteria = 21,
        kUserCriteria = 22,  // + 0..3
        kCriteriaMode = 26,
        kSavedToLibrary = 27,
    };

    KitGlo_c() = default;
    ~KitGlo_c() override = default;

    int getPartId() const override { return kPartId; }
    // Takes the shared set, or creates one of a single row whatever the
    // program count, and defines parameters 1..27 on a new set.
    void defineParameters(ParaSet_c** shared, int programs) override;
};
