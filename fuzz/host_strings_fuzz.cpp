// Texts that come from the host: its product and vendor strings, capability
// queries and the texts it hands back. Whatever bytes arrive, detection and
// the answers stay inside their buffers and give defined results.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/engine/host/host_identity.h"
#include "platform/vst2/host_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const std::string product = bytes.substr(0, split);
    const std::string vendor = split == std::string::npos ? "" : bytes.substr(split + 1);

    int version = 0;
    const int kind = detectHostKind(product.c_str(), vendor.c_str(), &version);
    if (kind < 0 || kind > kHostOther) __builtin_trap();

    const int32_t number = vendorVersionFromText(product.c_str());
    if (number != 0 && (number < 1000 || number > 9999)) __builtin_trap();

    const int32_t answer = canDoAnswer(product.c_str());
    if (answer != 1 && answer != -1) __builtin_trap();

    char small[8];
    vst2::copyText(small, sizeof(small), product.c_str());
    if (std::strlen(small) >= sizeof(small)) __builtin_trap();

    char label[64];
    const int index = size > 0 ? data[0] : 0;
    formatOutputPinLabel(index, 8, 8, product.c_str(), label, sizeof(label));
    if (std::strlen(label) >= sizeof(label)) __builtin_trap();
    return 0;
}
