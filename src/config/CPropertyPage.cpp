/*
 * Turns a dialog template into a page of live controls on first activation and moves text between
 * its edit fields and the stored bytes. Until Activate has run, lookups give null or an empty
 * list, so derived pages do their control work from OnInitPage on. LoadField and FieldText share a
 * record of the bytes last loaded into each field.
 */
#include "config/CPropertyPage.h"

#include <QLineEdit>

#include "config/Translate.h"
#include "platform/gui/DisplayText.h"

namespace velmora {

CPropertyPage::CPropertyPage(const DialogTemplate& dialogTemplate, std::string captionKey)
    : template_(dialogTemplate),
      captionKey_(std::move(captionKey)),
      caption_(QString::fromUtf8(dialogTemplate.caption))
{
}

void CPropertyPage::Activate()
{
    if (form_) {
        return;
    }
    // The form must be in place before OnInitPage, where the derived pages look up their controls.
    form_ = std::make_unique<DialogForm>(template_, this);
    caption_ = TranslatedText(captionKey_, template_.caption);
    OnInitPage();
}

std::vector<QWidget*> CPropertyPage::Controls() const
{
    return form_ ? form_->Controls() : std::vector<QWidget*>();
}

QWidget* CPropertyPage::FirstTabStop() const
{
    for (QWidget* control : Controls()) {
        if ((control->focusPolicy() & Qt::TabFocus) && control->isEnabled() && control->isVisibleTo(this))
            return control;
    }
    return nullptr;
}

QWidget* CPropertyPage::Item(int id) const
{
    return form_ ? form_->Item(id) : nullptr;
}

QSize CPropertyPage::sizeHint() const
{
    return DialogUnits(font()).ToPixels(template_.width, template_.height);
}

void CPropertyPage::TranslateItems(std::initializer_list<int> ids)
{
    for (int id : ids) {
        const ControlTemplate* control = template_.Find(id);
        if (control != nullptr && control->key != nullptr) {
            TranslateItem(*form_, id, control->key);
        }
    }
}

void CPropertyPage::LoadField(int id, const std::string& bytes)
{
    if (auto* field = ItemAs<QLineEdit>(id)) {
        field->setText(platform::ToDisplayText(bytes));
        loadedFields_[id] = bytes;
    }
}

std::string CPropertyPage::FieldText(int id) const
{
    const auto* field = ItemAs<QLineEdit>(id);
    if (!field)
        return {};
    const auto loaded = loadedFields_.find(id);
    // Compared as shown text, since converting back could change the bytes: a Latin-1 E9 shown as
    // é would return as UTF-8 C3 A9.
    if (loaded != loadedFields_.end() && field->text() == platform::ToDisplayText(loaded->second))
        return loaded->second;
    return platform::FromDisplayText(field->text());
}

}  // namespace velmora
