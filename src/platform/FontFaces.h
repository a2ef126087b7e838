#pragma once

#include <string>
#include <vector>

namespace velmora::platform {

// Font-type flags of a face, as the face list keeps them per entry.
inline constexpr int kRasterFontType = 1;
inline constexpr int kTrueTypeFontType = 4;

struct FontFace {
    std::string name;   // family name, UTF-8 as fontconfig reports it
    int typeFlags = 0;  // kRasterFontType, kTrueTypeFontType
};

// Every installed face once, by family name, in no particular order. A family
// counts as TrueType when any of its files is, and as raster when none of its
// files has outlines.
std::vector<FontFace> InstalledFontFaces();

// The faces that fontconfig puts in the place of `name` with the same metrics
// (Liberation Sans for Arial, say), best first; empty when it knows none.
std::vector<std::string> MetricCompatibleFaces(const std::string& name);

// The family that fontconfig draws `family` ("Sans Serif") with for texts in
// a language ("ja-JP", "zh-TW"; empty for none): a face made for that
// language's script where the usual one lacks it. Empty when nothing matches.
std::string FamilyForLanguage(const std::string& family, const std::string& languageTag);

// The face for the script of a language that `family` lacks: what fontconfig
// draws `family` with for texts in that language (Noto Sans CJK SC for
// "zh-CN"), when that is not what it draws `family` with for texts in no
// language. Empty when `family` serves the language as it is.
std::string ScriptFaceForLanguage(const std::string& family, const std::string& languageTag);

}  // namespace velmora::platform
