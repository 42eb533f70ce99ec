// The candidates of the free-name rule.
#include "sound/sources/pool/free_file_name.h"

#include <cstdint>
#include <string>

using Tool::Disk::Path_c;

Path_c freeNameCandidate(const Path_c& clash, int n) {
    const std::string whole = clash.c_str();
    const std::string base = clash.withoutExtension().c_str();
    const std::string extension = base.size() < whole.size() ? whole.substr(base.size()) : "";
    size_t digits = base.size();
    while (digits > 0 && base[digits - 1] >= '0' && base[digits - 1] <= '9') --digits;
    // The trailing number's value; a run longer than any count is held at its
    // top so that candidates still grow from it.
    int64_t start = -1;
    std::string stem = base + "_";
    if (digits < base.size()) {
        stem = base.substr(0, digits);
        start = 0;
        for (size_t i = digits; i < base.size() && start < INT64_MAX / 20; ++i) {
            start = start * 10 + (base[i] - '0');
        }
    }
    return Path_c((stem + std::to_string(start + n) + extension).c_str());
}

FreeName findFreeName(const Path_c& clash, const std::function<NameCheck(const Path_c&)>& check) {
    for (int n = 1; n <= kMaxFreeNameTries; ++n) {
        Path_c candidate = freeNameCandidate(clash, n);
        const NameCheck found = check(candidate);
        if (found != NameCheck::Other) return {std::move(candidate), found};
    }
    return {};
}
