/*
 * Asks fontconfig which families are installed, which can stand in for a name and which one serves
 * a language. Each query builds a pattern, runs it against the current configuration (the null
 * argument), copies the names it needs into strings and then destroys the fontconfig objects.
 * ScriptFaceForLanguage builds on FamilyForLanguage and compares its answers with and without the
 * language.
 */
#include "platform/FontFaces.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <map>

#include "platform/AsciiText.h"

namespace velmora::platform {

namespace {

// What the files of one family have shown so far. A flag is set by the first file that fits and is
// not cleared again, so the order of the files does not matter.
struct FamilyFormats {
    bool trueType = false;
    bool outline = false;
};

// The language as fontconfig knows it: "zh-TW" is "zh-tw", one of its own;
// "ja-JP" is "ja", since it has no Japanese of a country.
std::string FontconfigLanguage(const std::string& tag)
{
    const std::string lower = AsciiLower(tag);
    FcStrSet* known = FcGetLangs();
    const bool ownTag = known && FcStrSetMember(known, reinterpret_cast<const FcChar8*>(lower.c_str()));
    if (known)
        FcStrSetDestroy(known);
    // Without a hyphen, find gives npos and substr keeps the whole tag.
    return ownTag ? lower : lower.substr(0, lower.find('-'));
}

}  // namespace

std::vector<FontFace> InstalledFontFaces()
{
    std::map<std::string, FamilyFormats> families;

    FcPattern* pattern = FcPatternCreate();
    // The listed fonts carry just the properties named here, so each one read in the loop must be
    // in this set. The empty pattern matches every font.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, FC_OUTLINE, nullptr);
    FcFontSet* fonts = (pattern && objects) ? FcFontList(nullptr, pattern, objects) : nullptr;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* family = nullptr;
        // The first family value is the font's own name; later ones are translations.
        if (FcPatternGetString(font, FC_FAMILY, 0, &family) != FcResultMatch || !family || !*family)
            continue;
        // Files of one family, such as regular and bold, meet in one entry. The key is a copy, as
        // the family string belongs to the font set destroyed below.
        FamilyFormats& formats = families[reinterpret_cast<const char*>(family)];
        FcChar8* format = nullptr;
        if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) == FcResultMatch && format &&
            std::strcmp(reinterpret_cast<const char*>(format), "TrueType") == 0)
            formats.trueType = true;
        FcBool outline = FcFalse;
        if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && outline)
            formats.outline = true;
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);

    std::vector<FontFace> faces;
    faces.reserve(families.size());
    for (const auto& [name, formats] : families) {
        // A family with TrueType outlines gets 4, one with bitmaps alone gets 1, and one whose
        // outlines are in another format gets 0.
        int flags = 0;
        if (formats.trueType)
            flags |= kTrueTypeFontType;
        if (!formats.outline)
            flags |= kRasterFontType;
        faces.push_back({name, flags});
    }
    return faces;
}

std::vector<std::string> MetricCompatibleFaces(const std::string& name)
{
    std::vector<std::string> faces;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return faces;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    // The metric aliases take the binding of the name they stand for, which
    // binds strongly; the generic fallbacks after them bind weakly.
    FcValue value;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch; ++i) {
        // Index 0 is where the asked name was added, so it is not reported as its own substitute.
        if (i > 0 && value.type == FcTypeString && binding == FcValueBindingStrong)
            faces.emplace_back(reinterpret_cast<const char*>(value.u.s));
    }
    FcPatternDestroy(pattern);
    return faces;
}

std::string FamilyForLanguage(const std::string& family, const std::string& languageTag)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!languageTag.empty()) {
        const std::string language = FontconfigLanguage(languageTag);
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    }
    // FcFontMatch expects both substitutions to have run on the pattern, the configuration's rules
    // before the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string found;
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
        found = reinterpret_cast<const char*>(name);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

std::string ScriptFaceForLanguage(const std::string& family, const std::string& languageTag)
{
    if (languageTag.empty())
        return {};
    const std::string face = FamilyForLanguage(family, languageTag);
    // If "Sans Serif" gives one family without a language and another for "ja-JP", the second is
    // returned; equal answers give an empty string.
    return face != FamilyForLanguage(family, "") ? face : std::string();
}

}  // namespace velmora::platform
