#include <gtest/gtest.h>

#include <set>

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

}  // namespace
}  // namespace velmora
