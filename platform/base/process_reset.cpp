#include "platform/base/process_reset.h"

#include <map>

namespace engine {

namespace {
// Built on first use: registrations run during static initialisation, in no fixed order.
std::map<std::string, void (*)()>& Resets() {
    static std::map<std::string, void (*)()> resets;
    return resets;
}
}  // namespace

bool AddProcessReset(const char* name, void (*reset)()) {
    Resets()[name] = reset;
    return true;
}

void ResetProcess() {
    for (const auto& [name, reset] : Resets())
        reset();
}

std::vector<std::string> ProcessResetNames() {
    std::vector<std::string> names;
    for (const auto& [name, reset] : Resets())
        names.push_back(name);
    return names;
}

}  // namespace engine
