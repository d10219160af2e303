// An independent reading of the dialogs' text-to-integer rule, written for
// the fuzz target: blanks around the number (spaces, tabs, and the line
// ends that a pasted line brings along), one optional sign, at least one
// decimal digit, nothing else, and a value that fits 32 bits.
// It works on the digits one by one in 64-bit arithmetic that stops growing
// once the value is out of range, so it can never wrap itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int32_t> ReferenceParseInt(std::string_view text);
