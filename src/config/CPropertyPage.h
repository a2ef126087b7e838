#pragma once

#include <QString>
#include <QWidget>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "config/DialogForm.h"
#include "resources/DialogTemplate.h"

namespace velmora {

// One page of the configuration sheet, built from its dialog template. The
// page is created empty; its first activation builds the controls,
// translates the caption and runs the page's own initialisation.
class CPropertyPage : public QWidget {
public:
    CPropertyPage(const DialogTemplate& dialogTemplate, std::string captionKey);

    // Builds and initialises the page the first time; later calls do nothing.
    void Activate();

    // The translated caption, which the sheet shows on the page's tab.
    const QString& Caption() const { return caption_; }

    // The page's controls in template order (empty before the first
    // activation), and the first of them that Tab reaches now.
    std::vector<QWidget*> Controls() const;
    QWidget* FirstTabStop() const;

    // The page's control with that id, or nullptr before the first activation.
    QWidget* Item(int id) const;
    template <class T>
    T* ItemAs(int id) const
    {
        return qobject_cast<T*>(Item(id));
    }

    QSize sizeHint() const override;

protected:
    // The page's own initialisation after its caption is translated: its
    // labels, then its lists.
    virtual void OnInitPage() = 0;

    // Translates the controls with their template keys, in the order given.
    void TranslateItems(std::initializer_list<int> ids);

    // Text settings in edit fields. A field shows the stored bytes as the
    // screen shows text, and gives them back unchanged while its text is
    // what it was loaded with (a Latin-1 host name stays Latin-1); a text
    // the user changed comes back as UTF-8.
    void LoadField(int id, const std::string& bytes);
    std::string FieldText(int id) const;

private:
    const DialogTemplate& template_;
    std::string captionKey_;
    QString caption_;
    std::unique_ptr<DialogForm> form_;
    std::map<int, std::string> loadedFields_;
};

}  // namespace velmora
