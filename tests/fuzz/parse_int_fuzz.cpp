// The fuzz target of the dialogs' text-to-integer exchange: every input is
// read by fw::ParseInt and by the reference, and the two must agree on
// whether it is a number and on its value; a refused text must leave the
// destination as it was. A disagreement prints the input and aborts, which
// both libFuzzer and the deterministic driver report as a failure.
#include "framework/internal/ddx_parse.h"
#include "tests/fuzz/parse_int_reference.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char ch : text) {
        if (ch >= 0x20 && ch < 0x7F && ch != '\\') {
            out += static_cast<char>(ch);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", ch);
            out += escaped;
        }
    }
    return out.size() > 300 ? out.substr(0, 300) + "... (" + std::to_string(text.size()) + " bytes)"
                            : out;
}

[[noreturn]] void Fail(std::string_view text, const char* what, long long expected, long long got) {
    std::fprintf(stderr, "fw::ParseInt(\"%s\"): %s: expected %lld, got %lld\n",
                 Printable(text).c_str(), what, expected, got);
    std::abort();
}

// One call with the destination preset to sentinel.
void CheckOnce(const char* text, std::string_view view, int sentinel) {
    const std::optional<std::int32_t> expected = ReferenceParseInt(view);
    int value = sentinel;
    const bool bAccepted = fw::ParseInt(text, &value);
    if (bAccepted != expected.has_value())
        Fail(view, "accepted", expected.has_value(), bAccepted);
    if (bAccepted && value != *expected)
        Fail(view, "value", *expected, value);
    if (!bAccepted && value != sentinel)
        Fail(view, "refused text changed the value", sentinel, value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exactly sized, so the sanitizer sees any read past the terminating zero.
    const auto text = std::make_unique<char[]>(size + 1);
    if (size > 0)
        std::memcpy(text.get(), data, size);
    text[size] = '\0';
    const std::string_view view(text.get(), std::strlen(text.get()));
    // Two different presets: a refused text that writes the preset back by
    // chance is still caught by the other.
    CheckOnce(text.get(), view, 0x5EED);
    CheckOnce(text.get(), view, -0x5EED);
    return 0;
}
