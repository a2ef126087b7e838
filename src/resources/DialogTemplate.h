#pragma once

#include <span>

namespace velmora {

// What a control of a dialog template becomes on screen.
enum class ControlKind {
    PushButton,
    DefaultButton,  // the push button that Enter presses
    GroupBox,
    Label,  // one line of static text, left-aligned
    LabelRight,
    LabelCentre,
    TextBlock,  // static text over several lines, wrapped
    CheckBox,
    DropList,  // drop-down list without an edit field
    FaceList,  // CFontFaceCombo: the installed font faces with samples
    Edit,
    NumberEdit,    // edit field that accepts typed digits only
    Frame,         // invisible placeholder that marks a position
    Link,          // HyperlinkLabel showing text
    PictureLink,   // HyperlinkLabel showing the picture named by `text`
    Picture,       // static picture named by `text` (a ":/art/..." resource)
    ColourButton,  // CColourPicker
};

// One control of a template. Positions and sizes are in dialog units; for a
// drop-down list the height is that of the open list, as in the templates.
struct ControlTemplate {
    int id;  // -1 for controls that nobody addresses
    ControlKind kind;
    int x, y, width, height;
    const char* text;  // English text: the default of the translation
    const char* key;   // language key, nullptr when the text is not translated
};

struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;  // dialog units
    std::span<const ControlTemplate> controls;

    // The control with that id, or nullptr.
    const ControlTemplate* Find(int controlId) const;
};

// The configuration dialog and its pages, in the order the sheet shows them.
extern const DialogTemplate kConfigDialogTemplate;    // 134
extern const DialogTemplate kGeneralPageTemplate;     // 135
extern const DialogTemplate kSettingsPageTemplate;    // 140
extern const DialogTemplate kMapPageTemplate;         // 195
extern const DialogTemplate kEventsPageTemplate;      // 196
extern const DialogTemplate kConnectionPageTemplate;  // 197

}  // namespace velmora
