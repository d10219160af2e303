// Internal to the framework: the font families that stand in here for the
// face names the program and its resource script were written with.
#pragma once

#include <QString>

namespace fw {

// The family to ask Qt for. Faces with a metric twin that fontconfig knows
// ("Times New Roman" -> "Liberation Serif") pass through and fontconfig
// substitutes them; faces it would only match by a loose fallback get their
// nearest installed twin here. An empty or null name gives an empty string:
// the caller keeps its default family.
QString ResolveFontFamily(const char* faceName);

} // namespace fw
