#pragma once

#include <QDialog>
#include <QTabWidget>

#include <array>
#include <string>

#include "config/CSPConnection.h"
#include "config/CSPEvents.h"
#include "config/CSPGeneral.h"
#include "config/CSPMap.h"
#include "config/CSPSettings.h"
#include "config/DialogForm.h"

namespace velmora {

class AppSettings;

// The configuration dialog: a sheet of five pages with OK, Cancel and Help.
// Every page is built, translated, filled and loaded when the dialog opens;
// OK checks every page in tab order, stops at the first refusal, and only
// when all accept stores them all and saves the settings once. Cancel keeps
// the registry as it was.
class CSaverCfgDlg : public QDialog {
public:
    enum Control {
        kOk = 1,
        kCancel = 2,
        kHelp = 1163,
        kSheetFrame = 1000,
        kMakerLink = 1001,
    };

    CSaverCfgDlg(AppSettings& settings, std::string programFolder, QWidget* parent = nullptr);

    QTabWidget& Sheet() { return sheet_; }
    QWidget* Item(int id) const { return form_.Item(id); }
    CSPGeneral& GeneralPage() { return general_; }
    CSPSettings& SettingsPage() { return settingsPage_; }
    CSPMap& MapPage() { return map_; }
    CSPEvents& EventsPage() { return events_; }
    CSPConnection& ConnectionPage() { return connection_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Initialise();
    void AddPage(CPropertyPage& page, COptionBinder& binder);
    void PlaceSheet();
    void SetKeyboardOrder();
    void StepPage(int step);
    void OnOk();
    void OnHelp();

    AppSettings& settings_;
    std::string programFolder_;
    DialogForm form_;
    QTabWidget sheet_;
    CSPGeneral general_;
    CSPSettings settingsPage_;
    CSPMap map_;
    CSPEvents events_;
    CSPConnection connection_;
    std::array<CPropertyPage*, 8> pages_{};
    std::array<COptionBinder*, 8> binders_{};
    int binderCount_ = 0;
    bool splashShown_ = false;
};

}  // namespace velmora
