/*
 * Checks the settings store: its catalogue of names and defaults, the conversion of stored texts
 * to numbers, booleans, choices and colours, and the round trip through the registry. Values are
 * held as text, and the typed getters interpret that text on each call. The registry tests work in
 * a sandbox, where raw values can be planted with StoreRaw, read through Loaded and compared with
 * the hive file after a save. A last test holds the settings table against the catalogue and the
 * option lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Registry.h"
#include "settings/AppSettings.h"
#include "settings/OptionLists.h"
#include "settings/SettingsTable.h"
#include "support/RegistrySandbox.h"

using namespace velmora;
using platform::Hive;
using test::RegistrySandbox;

namespace {

// The key path has to be set before loading, since a new object has an empty one. The result of
// LoadSettings is dropped, so callers judge a partial load by the texts it left.
AppSettings Loaded()
{
    AppSettings settings;
    settings.SetKeyPath(AppSettings::kKeyPath);
    settings.LoadSettings();
    return settings;
}

// Writes values past AppSettings, with types and bytes that its own save would not produce. A
// failed ASSERT ends this helper but not the calling test.
void StoreRaw(const std::vector<platform::RegistryValue>& values,
              const std::string& path = AppSettings::kKeyPath)
{
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(Hive::CurrentUser, path, key), platform::kRegSuccess);
    ASSERT_EQ(key.SetValues(values), platform::kRegSuccess);
}

// The closing zero counts as data: "9" is stored as two bytes.
std::string Sz(const std::string& text)
{
    return text + '\0';
}

}  // namespace

TEST(AppSettings, DefinesTheCatalogueInOrder)
{
    const AppSettings settings;
    ASSERT_EQ(settings.Names().size(), static_cast<std::size_t>(AppSettings::kValueCount));
    EXPECT_EQ(settings.Names().front(), "MapName");
    EXPECT_EQ(settings.Names()[18], "CustmoMapMinLatitude");
    EXPECT_EQ(settings.Names()[34], "OrderBy");
    EXPECT_EQ(settings.Names()[35], "ShowNight");  // added since: after the first 35
    EXPECT_FALSE(settings.GetBool("ShowNight"));
    EXPECT_EQ(settings.Names()[36], "ShowPlates");
    EXPECT_FALSE(settings.GetBool("ShowPlates"));
    EXPECT_EQ(settings.Names().back(), "FdsnServiceUrl");
    EXPECT_EQ(settings.GetText("FdsnServiceUrl"), "");
    EXPECT_EQ(settings.GetText("Language"), "english.lang");
    EXPECT_EQ(settings.GetText("LastDownloadUrl"), "-1");
    EXPECT_EQ(settings.GetText("VLVersion"), "");
    EXPECT_EQ(settings.GetInt("LastWeekColor"), 12614523);
    EXPECT_TRUE(settings.KeyPath().empty());
}

TEST(AppSettings, TextsAndNumbers)
{
    AppSettings settings;
    // SetText removes the '|' characters and still reports success.
    EXPECT_TRUE(settings.SetText("FontName", "a|b|c"));
    EXPECT_EQ(settings.GetText("FontName"), "abc");
    // The number is stored as signed decimal text: 0xFF000000 is 4278190080, and less 4294967296
    // that gives -16777216.
    EXPECT_TRUE(settings.SetInt("BKColor", static_cast<std::int32_t>(0xFF000000u)));
    EXPECT_EQ(settings.GetText("BKColor"), "-16777216");

    struct Case {
        const char* text;
        std::int32_t number;
        bool boolean;
    };
    // The number is the leading integer of the text, and the boolean is true when that number is
    // exactly 1: "01" and "1x" hold, "2" and "yes" do not. Digits past the 32-bit range stop at
    // 2147483647, and a sign with a blank after it reads as 0.
    const Case cases[] = {
        {"1", 1, true},         {"1x", 1, true},        {"  1", 1, true},  {"+1", 1, true},
        {"01", 1, true},        {"2", 2, false},        {"yes", 0, false}, {"", 0, false},
        {"-1", -1, false},      {" -12ab", -12, false}, {"- 1", 0, false}, {"99999999999", 2147483647, false},
        {"3 - fast", 3, false},
    };
    for (const Case& c : cases) {
        settings.SetText("ShowSplash", c.text);
        // No case expects 77, so a getter that returned true without writing would be noticed.
        std::int32_t number = 77;
        bool boolean = true;
        EXPECT_TRUE(settings.GetInt("ShowSplash", number));
        EXPECT_TRUE(settings.GetBool("ShowSplash", boolean));
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(boolean, c.boolean) << c.text;
    }
}

TEST(AppSettings, UndefinedNamesDoNothing)
{
    AppSettings settings;
    std::string text = "kept";
    std::int32_t number = 7;
    bool boolean = true;
    // Names are compared with their case, so "mapname" is not "MapName".
    EXPECT_FALSE(settings.GetText("mapname", text));
    EXPECT_FALSE(settings.GetInt("Nope", number));
    EXPECT_FALSE(settings.GetDefaultInt("Nope", number));
    EXPECT_FALSE(settings.SetText("Nope", "x"));
    EXPECT_FALSE(settings.GetBool("Nope", boolean));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(number, 7);
    // Unlike the text and number getters, GetBool writes false to its output even when the name is
    // unknown.
    EXPECT_FALSE(boolean);
    EXPECT_EQ(settings.GetChoice("Nope"), "");
}

TEST(AppSettings, ChoicesAndColours)
{
    AppSettings settings;
    // A choice is the text before the dash without its trailing blanks. So "-1" has nothing left,
    // while "  4  " keeps the blanks in front.
    const std::pair<const char*, const char*> choices[] = {
        {"2 - Every hour", "2"}, {"3 - fast", "3"}, {"-1", ""}, {"", ""}, {"  4  ", "  4"}, {"7", "7"},
    };
    for (const auto& [stored, choice] : choices) {
        settings.SetText("UpdateRate", stored);
        EXPECT_EQ(settings.GetChoice("UpdateRate"), choice) << stored;
    }
    EXPECT_TRUE(settings.SetChoice("OrderBy", "2 - north"));
    EXPECT_EQ(settings.GetText("OrderBy"), "2");

    // The marker stands for "use the default", so GetColour returns the default of that name, 0 or
    // 55295; another number such as 123 passes through unchanged.
    settings.SetInt("BKColor", AppSettings::kDefaultColourMarker);
    settings.SetInt("LastDayColor", AppSettings::kDefaultColourMarker);
    settings.SetInt("OtherColor", 123);
    EXPECT_EQ(settings.GetColour("BKColor"), 0);
    EXPECT_EQ(settings.GetColour("LastDayColor"), 55295);
    EXPECT_EQ(settings.GetColour("OtherColor"), 123);
}

TEST(AppSettings, LoadingAMissingKeyKeepsDefaults)
{
    RegistrySandbox sandbox;
    AppSettings settings;
    settings.SetKeyPath(AppSettings::kKeyPath);
    settings.SetText("FontName", "changed");
    EXPECT_FALSE(settings.LoadSettings());
    // Loading does not reset anything first: a value changed before the failed load keeps its
    // change.
    EXPECT_EQ(settings.GetText("FontName"), "changed");
}

TEST(AppSettings, SaveWritesEveryValueAndLoadReadsThemBack)
{
    RegistrySandbox sandbox;
    AppSettings settings;
    settings.SetKeyPath(AppSettings::kKeyPath);
    settings.SetText("ProxyHost", "proxy.example");
    // A byte above 0x7F, quotes and a backslash, to show that they survive being written to the
    // hive and read back.
    settings.SetText("FontName", "caf\xE9 \"x\" \\y");
    ASSERT_TRUE(settings.SaveSettings());
    // A second save of the same settings must leave the file byte for byte the same, with no entry
    // repeated or moved.
    const std::string once = sandbox.ReadHive(Hive::CurrentUser);
    ASSERT_TRUE(settings.SaveSettings());
    EXPECT_EQ(sandbox.ReadHive(Hive::CurrentUser), once);

    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Open(Hive::CurrentUser, AppSettings::kKeyPath, key),
              platform::kRegSuccess);
    // Enumerating by index also proves the order: entry i has to be the i-th name of the
    // catalogue.
    for (std::uint32_t i = 0; i < AppSettings::kValueCount; ++i) {
        platform::RegistryValue value;
        ASSERT_EQ(key.EnumValue(i, 259, 16300, value), platform::kRegSuccess);
        EXPECT_EQ(value.name, settings.Names()[i]);
        EXPECT_EQ(value.type, platform::kRegSz);
        EXPECT_EQ(value.data, Sz(settings.GetText(value.name)));
    }
    const AppSettings again = Loaded();
    EXPECT_EQ(again.GetText("ProxyHost"), "proxy.example");
    EXPECT_EQ(again.GetText("FontName"), "caf\xE9 \"x\" \\y");
}

TEST(AppSettings, LoadTakesTextsAsStoredWhateverTheirType)
{
    RegistrySandbox sandbox;
    StoreRaw({
        {"mapname", platform::kRegSz, Sz("9")},                            // other case: not ours
        {"ShowDelay", platform::kRegDword, std::string("\x05\0\0\0", 4)},  // raw bytes up to the zero
        {"FontName", platform::kRegSz, Sz("pipe|kept")},                   // loading removes no '|'
        {"ProxyHost", platform::kRegBinary, "no zero at the end"},
        {"Unknown", platform::kRegSz, Sz("someone else's")},
    });
    StoreRaw({{"Sub", platform::kRegSz, Sz("sub")}}, std::string(AppSettings::kKeyPath) + "Sub");
    AppSettings settings = Loaded();
    EXPECT_EQ(settings.GetText("MapName"), "0");
    EXPECT_EQ(settings.GetText("ShowDelay"), "\x05");
    // The byte 0x05 is not the digit 5, so the number read from this text is 0.
    EXPECT_EQ(settings.GetInt("ShowDelay"), 0);
    EXPECT_EQ(settings.GetText("FontName"), "pipe|kept");
    EXPECT_EQ(settings.GetText("ProxyHost"), "no zero at the end");

    // Registry names ignore case, although loading does not. Saving MapName therefore fills the
    // existing entry, which keeps its spelling "mapname" and changes from 9 to 0. ShowDelay turns
    // from a number into a string, type 1, made of the byte 05 and the closing zero. Values and
    // subkeys that the catalogue does not know stay as they were.
    ASSERT_TRUE(settings.SaveSettings());
    const std::string hive = sandbox.ReadHive(Hive::CurrentUser);
    EXPECT_NE(hive.find("\"mapname\"=\"0\""), std::string::npos) << hive;
    EXPECT_EQ(hive.find("\"MapName\""), std::string::npos);
    EXPECT_NE(hive.find("\"ShowDelay\"=hex(1):05,00"), std::string::npos);
    EXPECT_NE(hive.find("\"Unknown\"=\"someone else's\""), std::string::npos);
    EXPECT_NE(hive.find("Velmora\\Sub]\n\"Sub\"=\"sub\""), std::string::npos);
}

TEST(AppSettings, AValueTooLongEndsTheLoading)
{
    RegistrySandbox sandbox;
    // The order of the entries matters. ProxyHost fills the limit of 16300 bytes exactly and is
    // taken whole; Huge has 16301 with its zero and ends the loading, so ProxyPort behind it is
    // not read.
    StoreRaw({
        {"FontName", platform::kRegSz, Sz("before")},
        {"ProxyHost", platform::kRegSz, std::string(16300, 'h')},  // 16299 characters and the zero: fits
        {"Huge", platform::kRegSz, Sz(std::string(16300, 'x'))},
        {"ProxyPort", platform::kRegSz, Sz("8080")},
    });
    const AppSettings settings = Loaded();
    EXPECT_EQ(settings.GetText("FontName"), "before");
    EXPECT_EQ(settings.GetText("ProxyHost").size(), 16300u);
    EXPECT_EQ(settings.GetText("ProxyPort"), "");
}

// Each row's default is what the catalogue holds and fits its kind: a choice
// names an entry of its list, a checked default lies in its range.
TEST(SettingsTable, EveryDefaultFitsItsRow)
{
    const AppSettings settings;
    std::vector<std::string> names;
    // The reference is needed: the check of FindSetting below compares addresses, and a copy of
    // the row would have another one. It also fails when two rows share a name.
    for (const SettingRow& row : kSettingsTable) {
        SCOPED_TRACE(row.name);
        names.push_back(row.name);
        EXPECT_EQ(FindSetting(row.name), &row);
        EXPECT_EQ(settings.GetText(row.name), row.defaultText);
        const std::string text = row.defaultText;
        switch (row.kind) {
        case SettingKind::Boolean:
            EXPECT_TRUE(text == "0" || text == "1");
            break;
        case SettingKind::Choice:
            // The list must point back to this row, and the default must be an index from 0 to the
            // entry count less one.
            EXPECT_STREQ(OptionSetting(row.options), row.name);
            EXPECT_LT(settings.GetInt(row.name), OptionCount(row.options));
            EXPECT_GE(settings.GetInt(row.name), 0);
            break;
        case SettingKind::Colour:
            EXPECT_EQ(settings.GetColour(row.name), settings.GetInt(row.name));
            break;
        default:
            break;
        }
        // Equal bounds mean that the row has no range to check. An empty default is skipped
        // because it would read as 0, which may lie outside the range.
        if (row.range.low < row.range.high && !text.empty()) {
            EXPECT_GE(settings.GetInt(row.name), row.range.low);
            EXPECT_LE(settings.GetInt(row.name), row.range.high);
        }
        EXPECT_LE(row.range.low, row.range.high) << "a reversed range would hold nothing";
    }
    // The table and the catalogue must agree in order as well as in content.
    EXPECT_EQ(names, settings.Names());
    EXPECT_EQ(FindSetting("NoSuchSetting"), nullptr);
}
