/*
 * Checks that a language file's entries become the texts of a window and its form items, and that
 * a text the file lacks is recorded under its key in the file's cache copy.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <string>

#include "config/DialogForm.h"
#include "config/Translate.h"
#include "lang/LangTable.h"
#include "platform/Profile.h"
#include "resources/DialogTemplate.h"
#include "support/OwnCacheFolder.h"
#include "support/TempFolder.h"

using namespace velmora;
using test::TempFolder;

namespace {

// The default "(none)" tells a key that was not stored from one that was.
std::string Stored(const std::string& path, const std::string& key)
{
    return platform::ReadProfileString("Language", key, "(none)", 4096, path);
}

}  // namespace

TEST(Translate, WindowsAndItemsTakeTheirTextsFromTheTable)
{
    TempFolder folder;
    LangTable::Instance().SetFile(
        folder.Write("x.lang", "[Language]\ncsavercfgdlg.title=Konfiguration\ncsavercfgdlg.bt.idok=Gut\n"));
    QWidget dialog;
    DialogForm form(kConfigDialogTemplate, &dialog);
    dialog.setWindowTitle("Screensaver Configuration");
    EXPECT_TRUE(TranslateWindow(dialog, "csavercfgdlg.title"));
    EXPECT_EQ(dialog.windowTitle(), QString("Konfiguration"));
    EXPECT_TRUE(TranslateItem(form, 1, "csavercfgdlg.bt.idok"));
    EXPECT_EQ(form.ItemText(1), QString("Gut"));
    // The file has no entry for this key, so the item shows "Cancel", and that same text must turn
    // up in the cache below.
    EXPECT_TRUE(TranslateItem(form, 2, "csavercfgdlg.bt.idcancel"));
    EXPECT_EQ(form.ItemText(2), QString("Cancel"));
    EXPECT_TRUE(TranslateItem(form, 1163, "csavercfgdlg.bt.help", "Hilfe"));
    EXPECT_EQ(form.ItemText(1163), QString("Hilfe"));
    // An id without an item fails, and its fallback "x" must not reach the cache.
    EXPECT_FALSE(TranslateItem(form, 4242, "csavercfgdlg.bt.none", "x"));
    EXPECT_EQ(Stored(test::CacheFile("x.lang"), "csavercfgdlg.bt.idcancel"), "Cancel");
    EXPECT_EQ(Stored(test::CacheFile("x.lang"), "csavercfgdlg.bt.none"), "(none)");
    LangTable::Instance().SetFile("");
}
