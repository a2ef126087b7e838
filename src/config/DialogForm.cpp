/*
 * Builds the child widgets a dialog template describes and gives access to them and their texts by
 * id. The constructor runs Create once per template entry, stores each widget in template order
 * and under its id, and then has SetBuddies link labels and group frames to the control that
 * follows. ItemText and SetItemText find the widget through Item and choose the getter or setter
 * by its Qt class. The host is the parent and owner of the widgets, so the stored pointers are
 * good only as long as the host lives.
 */
#include "config/DialogForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "config/CFontFaceCombo.h"
#include "controls/CColourPicker.h"
#include "controls/GroupFrame.h"
#include "controls/HyperlinkLabel.h"
#include "resources/Bitmaps.h"

namespace velmora {
namespace {

// Callers choose only the horizontal alignment; the text is always centred vertically in the
// template's rectangle, unlike a TextBlock, which starts at the top.
QLabel* MakeLabel(const QString& text, Qt::Alignment alignment, QWidget* host)
{
    auto* label = new QLabel(text, host);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

}  // namespace

// The template is kept by reference and must outlive the form. The units are measured from the
// host's font here, so a font set on the host later does not move the controls.
DialogForm::DialogForm(const DialogTemplate& dialogTemplate, QWidget* host)
    : template_(dialogTemplate), units_(host->font())
{
    for (const ControlTemplate& control : template_.controls) {
        QWidget* widget = Create(control, host);
        controls_.push_back(widget);
        // Controls with id -1 can be reached only through Controls(). If an id occurs twice, the
        // later control replaces the earlier one in the map.
        if (control.id != -1) {
            items_[control.id] = widget;
        }
    }
    // Has to wait until all controls exist, because a label's buddy comes after it in the
    // template.
    SetBuddies();
}

void DialogForm::SetBuddies() const
{
    QWidget* next = nullptr;  // the next control after this one that takes the focus
    // Walking backwards keeps `next` at the nearest focusable control behind the current one. For
    // label A, edit, label B, list: the list becomes `next`, B gets the list, the edit becomes
    // `next`, A gets the edit. The test comes before the decrement, so the unsigned index stops
    // after 0 without wrapping.
    for (std::size_t index = controls_.size(); index-- > 0;) {
        QWidget* widget = controls_[index];
        if (auto* group = qobject_cast<GroupFrame*>(widget)) {
            group->SetBuddy(next);
        } else if (auto* label = qobject_cast<QLabel*>(widget);
                   label && !qobject_cast<HyperlinkLabel*>(label)) {
            label->setBuddy(next);
        } else if (widget->focusPolicy() & Qt::TabFocus) {
            // A HyperlinkLabel also gets this far, since the branch above leaves it out: a link
            // that Tab can reach is a target for labels, not a label itself.
            next = widget;
        }
    }
}

// Most kinds leave the switch and take the template's rectangle at the end; kinds that work out
// their own height return early.
QWidget* DialogForm::Create(const ControlTemplate& control, QWidget* host) const
{
    const QString text = QString::fromUtf8(control.text);
    const QRect rect = units_.ToPixels(control.x, control.y, control.width, control.height);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(text, host);
        button->setDefault(control.kind == ControlKind::DefaultButton);
        widget = button;
        break;
    }
    case ControlKind::GroupBox:
        widget = new GroupFrame(text, host);
        break;
    case ControlKind::Label:
        widget = MakeLabel(text, Qt::AlignLeft, host);
        break;
    case ControlKind::LabelRight:
        widget = MakeLabel(text, Qt::AlignRight, host);
        break;
    case ControlKind::LabelCentre:
        widget = MakeLabel(text, Qt::AlignHCenter, host);
        break;
    case ControlKind::TextBlock: {
        auto* label = new QLabel(text, host);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        widget = label;
        break;
    }
    case ControlKind::CheckBox:
        widget = new QCheckBox(text, host);
        break;
    case ControlKind::DropList: {
        auto* list = new QComboBox(host);
        // The template gives only position and width; the height is the list's own. Leaving the
        // switch instead of returning would put the template's height back.
        list->setGeometry(rect.x(), rect.y(), rect.width(), list->sizeHint().height());
        return list;
    }
    case ControlKind::FaceList: {
        auto* list = new CFontFaceCombo(host);
        list->setGeometry(rect.x(), rect.y(), rect.width(), list->sizeHint().height());
        return list;
    }
    case ControlKind::Edit:
    case ControlKind::NumberEdit: {
        auto* edit = new QLineEdit(text, host);
        if (control.kind == ControlKind::NumberEdit) {
            // The pattern also accepts an empty field and sets no upper limit, so code that reads
            // the number must handle both. The field is the validator's parent and deletes it.
            edit->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
        }
        widget = edit;
        break;
    }
    case ControlKind::Frame:
        widget = new QWidget(host);
        // Hidden explicitly, so that showing the host does not reveal it; it still receives its
        // geometry below and can serve as a position marker.
        widget->hide();
        break;
    case ControlKind::Link: {
        auto* link = new HyperlinkLabel(host);
        link->setText(text);
        widget = link;
        break;
    }
    case ControlKind::PictureLink: {
        auto* link = new HyperlinkLabel(host);
        // For the picture kinds the template's text selects the picture instead of being shown.
        link->setPixmap(SharpPicture(text, link->devicePixelRatioF()));
        widget = link;
        break;
    }
    case ControlKind::Picture: {
        auto* picture = new QLabel(host);
        picture->setPixmap(SharpPicture(text, picture->devicePixelRatioF()));
        widget = picture;
        break;
    }
    case ControlKind::ColourButton: {
        auto* picker = new CColourPicker(host);
        picker->setText(text);
        // Attach may make the picker taller than the rectangle, so its geometry must not be
        // overwritten below.
        picker->Attach(rect);
        return picker;
    }
    }
    widget->setGeometry(rect);
    return widget;
}

QWidget* DialogForm::Item(int id) const
{
    const auto found = items_.find(id);
    return found == items_.end() ? nullptr : found->second;
}

// The cast to QAbstractButton covers push buttons, check boxes and colour pickers alike. An
// unknown id gives a null widget, which fails every cast and ends in the empty text.
QString DialogForm::ItemText(int id) const
{
    QWidget* widget = Item(id);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        return group->title();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    return QString();
}

bool DialogForm::SetItemText(int id, const QString& text)
{
    QWidget* widget = Item(id);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else {
        // A control without a text of its own, such as a drop-down list, counts as found although
        // nothing changes.
        return widget != nullptr;
    }
    return true;
}

}  // namespace velmora
