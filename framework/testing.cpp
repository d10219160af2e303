// The testing seam's one script.
#include "framework/testing.h"

namespace {
fw::ModalScript& Script() {
    static fw::ModalScript script;
    return script;
}
} // namespace

void fw::SetModalScript(fw::ModalScript script) {
    Script() = std::move(script);
}
bool fw::HasModalScript() {
    return static_cast<bool>(Script());
}

void fw::ModalShown(const fw::ModalInfo& info) {
    // A copy: the script may replace itself while it runs.
    fw::ModalScript script = Script();
    if (script)
        script(info);
}
