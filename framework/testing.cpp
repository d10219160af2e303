// The testing seam's one script.
#include "framework/testing.h"

namespace {
ModalScript& Script() {
    static ModalScript script;
    return script;
}
} // namespace

void AfxSetModalScript(ModalScript script) { Script() = std::move(script); }
bool AfxHasModalScript() { return static_cast<bool>(Script()); }

void AfxModalShown(const ModalInfo& info) {
    // A copy: the script may replace itself while it runs.
    ModalScript script = Script();
    if (script)
        script(info);
}
