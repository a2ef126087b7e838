/*
 * Checks the platform helpers for locale names, time zone bias, file search and the program's own
 * path against fixed answers. The locale and time zone tests run through tables: Value turns a
 * row's text into an optional, a ScopedEnv puts it into the environment, and the helper is called
 * while that object is still alive. The file search test fills a temporary folder with near misses
 * instead. The helpers take their input from the process environment, so these tests can't share a
 * process with threads that change it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/FileSearch.h"
#include "platform/Locale.h"
#include "platform/ProgramFile.h"
#include "platform/TimeZone.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

using namespace velmora::platform;
using velmora::test::ScopedEnv;

namespace {

// A null pointer becomes nullopt, which leaves the variable unset, while "" stays a variable that
// is set but empty. The LANGUAGE table has a row for each.
std::optional<std::string> Value(const char* text)
{
    return text ? std::optional<std::string>(text) : std::nullopt;
}

}  // namespace

TEST(Locale, LanguageIdFromThePosixLocale)
{
    // LC_ALL wins over LC_MESSAGES, and that over LANG: the row with it_IT, fr_FR and de_DE gives
    // 0410, the Italian id. A codeset or an @ modifier has no effect on the id.
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "de_CH.UTF-8", "0807"},
        {nullptr, nullptr, "en_US.UTF-8", "0409"},
        {nullptr, nullptr, "de_DE@euro", "0407"},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "040C"},
        {"it_IT.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "0410"},
        {nullptr, nullptr, "C.UTF-8", "0409"},
        {nullptr, nullptr, nullptr, "0409"},
        {nullptr, nullptr, "zz_QQ", ""},
        {"de", nullptr, "fr_FR.UTF-8", "0407"},  // a language alone: as in its likely country
        {nullptr, nullptr, "pt.UTF-8", "0416"},
        {nullptr, nullptr, "zh", "0804"},
        {nullptr, nullptr, "zz", ""},
    };
    for (const Case& c : cases) {
        // All three are set or unset in each round, since an LC_ALL from the developer's own shell
        // would otherwise override the row.
        ScopedEnv all("LC_ALL", Value(c.all));
        ScopedEnv messages("LC_MESSAGES", Value(c.messages));
        ScopedEnv lang("LANG", Value(c.lang));
        EXPECT_EQ(UserLanguageId(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(Locale, UserLanguagesReadLanguageBeforeTheLocaleAsGettextDoes)
{
    struct Case {
        const char* list;  // LANGUAGE
        const char* lang;
        std::vector<std::string> expected;
    };
    // Codesets are cut off, empty list entries are skipped and the locale itself comes last:
    // "pt_BR.UTF-8:::en" with de_DE gives pt_BR, en, de_DE.
    const Case cases[] = {
        {"fr:de", "de_DE.UTF-8", {"fr", "de", "de_DE"}},
        {"pt_BR.UTF-8:::en", "de_DE", {"pt_BR", "en", "de_DE"}},
        {"", "de_DE", {"de_DE"}},
        {nullptr, "de_DE", {"de_DE"}},
        {"fr", "C.UTF-8", {"en_US"}},  // the plain C locale ignores LANGUAGE
        {"fr", nullptr, {"en_US"}},
    };
    ScopedEnv all("LC_ALL", std::nullopt);
    ScopedEnv messages("LC_MESSAGES", std::nullopt);
    for (const Case& c : cases) {
        ScopedEnv list("LANGUAGE", Value(c.list));
        ScopedEnv lang("LANG", Value(c.lang));
        EXPECT_EQ(UserLanguages(), c.expected) << (c.list ? c.list : "(unset)");
    }
}

TEST(Locale, LanguageAndScriptOfALocaleName)
{
    // For Chinese the country picks the script unless the name already carries one. Unknown and
    // empty names give an empty string.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"zh_CN", "zh_Hans"}, {"zh_SG", "zh_Hans"},      {"zh_MY", "zh_Hans"}, {"zh_HK", "zh_Hant"},
        {"zh_TW", "zh_Hant"}, {"zh_Hant_TW", "zh_Hant"}, {"de_CH", "de_Latn"}, {"sr_RS", "sr_Cyrl"},
        {"ja", "ja_Jpan"},    {"zz_QQ", ""},             {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageAndScript(c.name), c.expected) << c.name;
}

TEST(Locale, LocaleNameOfALanguageId)
{
    // Ids are hexadecimal in either letter case. Inner blanks, a 0x prefix and too many digits all
    // give an empty name.
    const struct {
        const char* id;
        const char* name;
    } cases[] = {
        {"0407", "de_DE"}, {"0807", "de_CH"}, {"0416", "pt_BR"},      {"0C0A", "es_ES"},
        {"0c0a", "es_ES"}, {"0804", "zh_CN"}, {"0404", "zh_Hant_TW"}, {"0000", ""},
        {"", ""},          {"04 07", ""},     {"0x0407", ""},         {"123456789", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocaleNameForLanguageId(c.id), c.name) << c.id;
}

TEST(Locale, LanguageTagOfALocaleName)
{
    // The script is dropped from the tag, and the underscore becomes a hyphen.
    EXPECT_EQ(LanguageTag("zh_Hant_TW"), "zh-TW");
    EXPECT_EQ(LanguageTag("de_DE"), "de-DE");
    EXPECT_EQ(LanguageTag("ja"), "ja");
    EXPECT_EQ(LanguageTag(""), "");
}

TEST(TimeZone, StandardBiasIgnoresDaylightSaving)
{
    // The bias is UTC minus local time in minutes, so zones east of Greenwich are negative: Rome
    // at UTC+1 gives -60, also when the test runs in summer.
    struct Case {
        const char* zone;
        long bias;
    };
    for (const Case& c : {Case{"Europe/Rome", -60}, Case{"Asia/Kolkata", -330}, Case{"America/St_Johns", 210},
                          Case{"UTC", 0}}) {
        ScopedEnv tz("TZ", Value(c.zone));
        EXPECT_EQ(StandardBiasMinutes(), c.bias) << c.zone;
    }
    // The C library keeps the zone it last read, so it has to read TZ again once the loop's last
    // ScopedEnv is gone.
    tzset();
}

TEST(FileSearch, MatchesRegularFilesIgnoringCaseInNameOrder)
{
    velmora::test::TempFolder folder;
    for (const char* name :
         {"german.lang", "English.LANG", "notes.language", "lang", "a.lang.bak", ".hidden.lang"})
        folder.Write(name, "");
    // A folder whose name fits the pattern must not be listed, and neither must the hidden file
    // above.
    mkdir(folder.File("folder.lang").c_str(), 0755);
    EXPECT_EQ(FindFiles(folder.Path(), "*.lang"), (std::vector<std::string>{"English.LANG", "german.lang"}));
    EXPECT_TRUE(FindFiles(folder.File("missing"), "*.lang").empty());
}

TEST(ProgramFile, IsTheRunningExecutable)
{
    const std::string path = ProgramFilePath();
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole path would be
    // compared. The test binary has to keep this name.
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "test_platform");
}
