#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "platform/DisplayText.h"
#include "platform/FileSearch.h"
#include "platform/Locale.h"
#include "platform/ProgramFile.h"
#include "platform/Screens.h"
#include "platform/TimeZone.h"
#include "support/TempFolder.h"

using namespace velmora::platform;

namespace {

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace

TEST(Locale, LanguageIdFromThePosixLocale)
{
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
    };
    for (const Case& c : cases) {
        ScopedEnv all("LC_ALL", c.all);
        ScopedEnv messages("LC_MESSAGES", c.messages);
        ScopedEnv lang("LANG", c.lang);
        EXPECT_EQ(UserLanguageId(), c.expected) << (c.lang ? c.lang : "(unset)");
    }
}

TEST(TimeZone, StandardBiasIgnoresDaylightSaving)
{
    struct Case {
        const char* zone;
        long bias;
    };
    for (const Case& c : {Case{"Europe/Rome", -60}, Case{"Asia/Kolkata", -330}, Case{"America/St_Johns", 210},
                          Case{"UTC", 0}}) {
        ScopedEnv tz("TZ", c.zone);
        EXPECT_EQ(StandardBiasMinutes(), c.bias) << c.zone;
    }
    tzset();
}

TEST(FileSearch, MatchesRegularFilesIgnoringCaseInNameOrder)
{
    velmora::test::TempFolder folder;
    for (const char* name :
         {"german.lang", "English.LANG", "notes.language", "lang", "a.lang.bak", ".hidden.lang"})
        folder.Write(name, "");
    mkdir(folder.File("folder.lang").c_str(), 0755);
    EXPECT_EQ(FindFiles(folder.Path(), "*.lang"), (std::vector<std::string>{"English.LANG", "german.lang"}));
    EXPECT_TRUE(FindFiles(folder.File("missing"), "*.lang").empty());
}

TEST(DisplayText, Utf8ShownAsUtf8OtherBytesAsLatin1)
{
    EXPECT_EQ(ToDisplayText("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(ToDisplayText("caf\xE9"), QString::fromUtf16(u"caf\u00E9"));
    EXPECT_EQ(ToDisplayText(""), QString());
    EXPECT_EQ(FromDisplayText(QString::fromUtf16(u"Z\u00FCrich")), "Z\xC3\xBCrich");
    EXPECT_EQ(FromDisplayText(ToDisplayText("plain")), "plain");
}

TEST(ProgramFile, IsTheRunningExecutable)
{
    const std::string path = ProgramFilePath();
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "test_platform");
}

TEST(Screens, PrimaryStartsAtTheOrigin)
{
    const Rect primary = PrimaryScreenRect();
    EXPECT_EQ(primary.left, 0);
    EXPECT_EQ(primary.top, 0);
    EXPECT_GT(primary.Width(), 0);
    EXPECT_GE(ScreenCount(), 1);
    const Rect all = VirtualScreenRect();
    EXPECT_GE(all.Width(), primary.Width());
}
