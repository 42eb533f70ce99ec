// Test support: switches the process's numeric locale to one with a decimal
// comma for the object's life, as a host may do, building it with localedef in
// a folder of the test's own when the machine has none. `active()` says
// whether a decimal comma is in force; tests skip when it is not.
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/os/process.h"
#include "platform/os/scoped_test_env.h"

namespace vintrel::testing {

class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        const std::string localedef = vintrel::os::findProgram("localedef");
        if (!localedef.empty()) {
            vintrel::os::runProgram(
                {localedef, "-i", "de_DE", "-f", "UTF-8", folder_ / "de_DE.UTF-8"});
            ::setenv("LOCPATH", folder_.path().c_str(), 1);
        }
        active_ =
            std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && std::localeconv()->decimal_point[0] == ',';
    }
    ~DecimalCommaLocale() { std::setlocale(LC_NUMERIC, "C"); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool active() const { return active_; }

private:
    TempFolder folder_;
    bool active_ = false;
};

}  // namespace vintrel::testing
