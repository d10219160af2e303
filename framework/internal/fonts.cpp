// Face names without a metric-compatible twin that fontconfig would pick on
// its own: left to fontconfig, "MS Sans Serif" falls back to whatever sans
// face sorts first, with other widths, so dialogs and text would reflow.
#include "framework/internal/fonts.h"

#include <array>

namespace fw {

namespace {
struct FaceAlias {
    const char* face;
    const char* family;
};
constexpr std::array kAliases{
    FaceAlias{"MS Sans Serif", "Liberation Sans"},
};
} // namespace

QString ResolveFontFamily(const char* faceName) {
    if (faceName == nullptr || *faceName == '\0')
        return {};
    const QString face = QString::fromUtf8(faceName);
    // Face names are matched without regard to case, as the fonts' own tables do.
    for (const FaceAlias& alias : kAliases) {
        if (face.compare(QLatin1String(alias.face), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(alias.family);
    }
    return face;
}

} // namespace fw
