#include <gtest/gtest.h>

#include <QByteArrayView>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lang/LangEscaping.h"
#include "lang/LangTable.h"
#include "platform/FileSearch.h"
#include "platform/Profile.h"
#include "settings/AppSettings.h"
#include "support/ScopedEnv.h"

using namespace velmora;

namespace {

const std::string kData = std::string(VELMORA_SOURCE_DIR) + "/data/";

std::vector<std::string> ShippedFiles()
{
    return platform::FindFiles(kData, "*.lang");
}

std::string Raw(const std::string& file, const std::string& key)
{
    return platform::ReadProfileString("Language", key, "", 4096, kData + file);
}

// The keys of english.lang's [Language] section, in file order.
std::vector<std::string> EnglishKeys()
{
    std::ifstream in(kData + "english.lang");
    std::vector<std::string> keys;
    bool inTexts = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] == '[')
            inTexts = line.rfind("[Language]", 0) == 0;
        else if (inTexts && line.find('=') != std::string::npos && line[0] != ';')
            keys.push_back(line.substr(0, line.find('=')));
    }
    return keys;
}

bool IsUpperHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// The printf conversions of a text ("%d", "%-5.2f", "%%"), each followed by a blank.
std::string Conversions(const std::string& text)
{
    std::string found;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        const std::size_t end = text.find_first_not_of("-+ #0123456789.*hlz", at + 1);
        if (end != std::string::npos && std::strchr("diouxXeEfgGcsp%", text[end])) {
            found += text.substr(at, end + 1 - at) + " ";
            at = end;
        }
    }
    return found;
}

// The "{name}" fields of a text, in the order of their names: a translation
// may put them where its language wants them, but keeps each one.
std::string Fields(const std::string& text)
{
    std::vector<std::string> fields;
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        fields.push_back(text.substr(open, close + 1 - open));
    }
    std::sort(fields.begin(), fields.end());
    std::string found;
    for (const std::string& field : fields)
        found += field + " ";
    return found;
}

// What a translation must carry over from the English text, as one string:
// the escapes of plain ASCII bytes (line breaks, a final space) in the file,
// the printf conversions, the fields and the number of mnemonic marks of the
// text.
std::string Marks(const std::string& raw)
{
    std::string marks;
    for (std::size_t at = raw.find('%'); at != std::string::npos; at = raw.find('%', at + 1)) {
        if (raw.compare(at + 1, 1, "8") < 0)  // %00 to %7F
            marks += raw.substr(at, 3) + " ";
    }
    const std::string text = UnescapeLangText(raw);
    marks += Conversions(text);
    marks += Fields(text);
    std::size_t mnemonics = 0;
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
        if (text.compare(at, 2, "&&") == 0)
            ++at;  // a literal '&'
        else
            ++mnemonics;
    }
    marks += "&" + std::to_string(mnemonics);
    return marks;
}

// A full-width colon carries its own gap: a Chinese or Japanese text may end
// with one in place of the English text's final space.
bool MarksCarriedOver(const std::string& raw, const std::string& englishRaw)
{
    const std::string english = Marks(englishRaw);
    if (Marks(raw) == english)
        return true;
    const std::string fullWidthColon = "\xEF\xBC\x9A";
    const std::string text = UnescapeLangText(raw);
    return text.size() >= fullWidthColon.size() &&
           text.compare(text.size() - fullWidthColon.size(), fullWidthColon.size(), fullWidthColon) == 0 &&
           Marks(raw + "%20") == english;
}

// Every '%' of a stored text starts an escape of two upper-case hexadecimal digits.
bool EscapesWellFormed(const std::string& raw)
{
    for (std::size_t at = raw.find('%'); at != std::string::npos; at = raw.find('%', at + 1)) {
        if (at + 2 >= raw.size() || !IsUpperHexDigit(raw[at + 1]) || !IsUpperHexDigit(raw[at + 2]))
            return false;
    }
    return true;
}

TEST(ShippedLanguageFiles, EveryFileHoldsEveryEnglishTextWithItsMarks)
{
    const std::vector<std::string> keys = EnglishKeys();
    ASSERT_GT(keys.size(), 100u);
    const std::vector<std::string> files = ShippedFiles();
    ASSERT_GT(files.size(), 10u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        EXPECT_EQ(platform::ReadProfileString("Info", "Encoding", "", 64, kData + file), "UTF-8");
        std::ifstream in(kData + file);
        std::stringstream whole;
        whole << in.rdbuf();
        // No key the English file lacks: a misspelt key would leave its text untranslated.
        std::size_t entries = 0;
        for (std::string line; std::getline(whole, line);) {
            if (line.find('=') != std::string::npos && line[0] != ';')
                ++entries;
        }
        EXPECT_EQ(entries, keys.size() + 3) << "LocaleID, Encoding, Name and the English keys";
        for (const std::string& key : keys) {
            const std::string raw = Raw(file, key);
            const std::string text = UnescapeLangText(raw);
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_TRUE(EscapesWellFormed(raw)) << key << "=" << raw;
            EXPECT_TRUE(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())).isValidUtf8())
                << key;
            EXPECT_TRUE(MarksCarriedOver(raw, Raw("english.lang", key))) << key << "=" << raw;
        }
        const std::string manual = UnescapeLangText(Raw(file, "csavercfgdlg.const.manual"));
        EXPECT_TRUE(std::ifstream(kData + manual).good()) << manual;
    }
}

// The Settings page lists each language by its own name: one per file, none twice.
TEST(ShippedLanguageFiles, EachNamesItsLanguageOnce)
{
    std::vector<std::string> names;
    for (const std::string& file : ShippedFiles()) {
        const std::string name = LangTable::FileLanguageName(kData + file);
        EXPECT_FALSE(name.empty()) << file;
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << file << ": " << name;
        names.push_back(name);
    }
    EXPECT_EQ(LangTable::FileLanguageName(kData + "german.lang"), "Deutsch");
    EXPECT_EQ(LangTable::FileLanguageName(kData + "japanese.lang"), "日本語");
}

// The first start picks the file of the user's locale: each shipped file is
// the one that its own locales choose, and other countries of the same
// language get it too.
TEST(ShippedLanguageFiles, TheUsersLocaleChoosesItsFile)
{
    const struct {
        const char* lang;
        const char* file;
    } cases[] = {
        {"en_US.UTF-8", "english.lang"},
        {"en_GB.UTF-8", "english.lang"},
        {"de_DE.UTF-8", "german.lang"},
        {"de_AT.UTF-8", "german.lang"},
        {"fr_FR.UTF-8", "french.lang"},
        {"fr_CA.UTF-8", "french.lang"},
        {"es_ES.UTF-8", "spanish.lang"},
        {"es_MX.UTF-8", "spanish.lang"},
        {"it_IT.UTF-8", "italian.lang"},
        {"pt_BR.UTF-8", "portuguese-brazil.lang"},
        {"pt_PT.UTF-8", "portuguese-brazil.lang"},
        {"pl_PL.UTF-8", "polish.lang"},
        {"ru_RU.UTF-8", "russian.lang"},
        {"ja_JP.UTF-8", "japanese.lang"},
        {"ja_JP", "japanese.lang"},
        {"zh_CN.UTF-8", "chinese-simplified.lang"},
        {"zh_TW.UTF-8", "chinese-traditional.lang"},
        {"zh_HK.UTF-8", "chinese-traditional.lang"},
        {"zh_MO.UTF-8", "chinese-traditional.lang"},
        {"zh_SG.UTF-8", "chinese-simplified.lang"},
        {"zh_MY.UTF-8", "chinese-simplified.lang"},
    };
    test::ScopedEnv all("LC_ALL", std::nullopt);
    test::ScopedEnv languages("LANGUAGE", std::nullopt);
    test::ScopedEnv messages("LC_MESSAGES", std::nullopt);
    std::vector<std::string> chosen;
    for (const auto& c : cases) {
        test::ScopedEnv lang("LANG", c.lang);
        AppSettings settings;
        settings.SetText(setting::kLanguage, "none.lang");
        EXPECT_TRUE(LangTable::ChooseLanguageByLocale(settings, kData)) << c.lang;
        EXPECT_EQ(settings.GetText(setting::kLanguage), c.file) << c.lang;
        chosen.push_back(c.file);
    }
    for (const std::string& file : ShippedFiles())
        EXPECT_NE(std::find(chosen.begin(), chosen.end(), file), chosen.end()) << file << " has no locale";
}

}  // namespace
