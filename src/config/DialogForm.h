#pragma once

#include <QString>
#include <QWidget>

#include <map>
#include <vector>

#include "config/DialogUnits.h"
#include "resources/DialogTemplate.h"

namespace velmora {

// The controls of a dialog template, built as children of a host widget at
// their positions converted with the host font's dialog units, and found
// again by their ids.
class DialogForm {
public:
    // Builds every control of the template, in template order (which is
    // also the tab order). A label or group box with a mnemonic leads to the
    // next control of the template that takes the focus.
    DialogForm(const DialogTemplate& dialogTemplate, QWidget* host);

    const DialogUnits& Units() const { return units_; }
    QSize Size() const { return units_.ToPixels(template_.width, template_.height); }

    // The control with that id, or nullptr.
    QWidget* Item(int id) const;
    template <class T>
    T* ItemAs(int id) const
    {
        return qobject_cast<T*>(Item(id));
    }

    // Every control, in template order.
    const std::vector<QWidget*>& Controls() const { return controls_; }

    // The text of a label, button, check box, group box or edit field;
    // empty for other controls.
    QString ItemText(int id) const;
    // False when there is no control with that id.
    bool SetItemText(int id, const QString& text);

private:
    QWidget* Create(const ControlTemplate& control, QWidget* host) const;
    void SetBuddies() const;

    const DialogTemplate& template_;
    DialogUnits units_;
    std::map<int, QWidget*> items_;
    std::vector<QWidget*> controls_;
};

}  // namespace velmora
