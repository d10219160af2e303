// Internal to the framework: the text-to-number rule of dialog data exchange,
// free of any UI so that it can be tested and fuzzed on its own.
#pragma once

namespace fw {

// A whole decimal number that fits a signed 32-bit int, with optional
// surrounding blanks and an optional sign; anything else (empty text,
// letters, a fraction, a number out of range) is not an integer and leaves
// *pValue unchanged. TRUE when it is one.
bool ParseInt(const char* text, int* pValue);

} // namespace fw
