#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "lang/LangEscaping.h"
#include "platform/Profile.h"
#include "resources/DialogTemplate.h"

namespace velmora {
namespace {

// Catches typing slips in the tables: every control inside its dialog,
// every id once.
TEST(DialogTemplates, ControlsLieInsideTheirDialogWithDistinctIds)
{
    for (const DialogTemplate* dialog :
         {&kConfigDialogTemplate, &kGeneralPageTemplate, &kSettingsPageTemplate, &kMapPageTemplate,
          &kEventsPageTemplate, &kConnectionPageTemplate}) {
        std::set<int> ids;
        for (const ControlTemplate& control : dialog->controls) {
            EXPECT_TRUE(control.id == -1 || ids.insert(control.id).second)
                << dialog->id << ": id " << control.id << " twice";
            EXPECT_GE(control.x, 0);
            EXPECT_LE(control.x + control.width, dialog->width) << dialog->id << "/" << control.id;
            // A drop-down list's height is that of its open list.
            if (control.kind != ControlKind::DropList && control.kind != ControlKind::FaceList) {
                EXPECT_LE(control.y + control.height, dialog->height) << dialog->id << "/" << control.id;
            }
        }
    }
}

TEST(DialogTemplates, FindByIdOrNothing)
{
    const ControlTemplate* ok = kConfigDialogTemplate.Find(1);
    ASSERT_NE(ok, nullptr);
    EXPECT_STREQ(ok->text, "OK");
    EXPECT_EQ(ok->kind, ControlKind::DefaultButton);
    EXPECT_EQ(kConfigDialogTemplate.Find(4711), nullptr);
}

// The letter after a single '&', or 0.
char Mnemonic(const char* text)
{
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        if (*c == '&') {
            if (c[1] != '&')
                return static_cast<char>(std::toupper(static_cast<unsigned char>(c[1])));
            ++c;
        }
    }
    return 0;
}

// Alt and a letter reach one control on each page: the dialog's own letters
// work on every page, so a page's letters differ from them and each other.
// A label or group box with a letter leads to a control after it.
TEST(DialogTemplates, MnemonicsAreUniqueOnEveryPage)
{
    std::set<char> dialogLetters;
    for (const ControlTemplate& control : kConfigDialogTemplate.controls) {
        if (const char letter = Mnemonic(control.text)) {
            EXPECT_TRUE(dialogLetters.insert(letter).second) << letter;
        }
    }
    for (const DialogTemplate* page : {&kGeneralPageTemplate, &kSettingsPageTemplate, &kMapPageTemplate,
                                       &kEventsPageTemplate, &kConnectionPageTemplate}) {
        std::set<char> letters = dialogLetters;
        for (std::size_t index = 0; index < page->controls.size(); ++index) {
            const ControlTemplate& control = page->controls[index];
            const char letter = Mnemonic(control.text);
            if (letter == 0)
                continue;
            EXPECT_TRUE(letters.insert(letter).second) << page->caption << ": " << letter << " twice";
            const bool leads = control.kind == ControlKind::Label ||
                               control.kind == ControlKind::LabelRight ||
                               control.kind == ControlKind::GroupBox;
            if (leads) {
                EXPECT_LT(index + 1, page->controls.size()) << page->caption << ": " << control.text;
            }
        }
        EXPECT_GT(letters.size(), dialogLetters.size()) << page->caption << " has no mnemonic";
    }
}

// The language file shipped for English holds the templates' texts, so that
// their mnemonics reach the screen; a translation may move them.
TEST(DialogTemplates, TheEnglishLanguageFileHoldsTheTemplateTexts)
{
    const std::string file = std::string(VELMORA_SOURCE_DIR) + "/data/english.lang";
    for (const DialogTemplate* dialog :
         {&kConfigDialogTemplate, &kGeneralPageTemplate, &kSettingsPageTemplate, &kMapPageTemplate,
          &kEventsPageTemplate, &kConnectionPageTemplate}) {
        for (const ControlTemplate& control : dialog->controls) {
            if (control.key == nullptr)
                continue;
            const std::string stored =
                UnescapeLangText(platform::ReadProfileString("Language", control.key, "", 4096, file));
            EXPECT_EQ(stored, control.text) << control.key;
        }
    }
}

}  // namespace
}  // namespace velmora
