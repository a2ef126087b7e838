#pragma once

#include <QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HostedSwitch.h"
#include "platform/gui/QtLanguage.h"
#include "platform/gui/Screens.h"
#include "settings/AppSettings.h"

namespace velmora {

// The application object: owns the settings for the life of the process,
// knows the program folder and the screen rectangles, and runs the start-up
// that every run mode shares (installer switches, settings, language, version
// marker) before it hands over to the mode's window or dialog.
class CSaverApp {
public:
    // Where the installer may name the program folder (value "Path").
    static constexpr char kMachineKeyPath[] = "Software\\Orrindale\\Velmora\\";

    // Every setting holds its default.
    CSaverApp();
    ~CSaverApp();
    CSaverApp(const CSaverApp&) = delete;
    CSaverApp& operator=(const CSaverApp&) = delete;

    // The program's one application object.
    static CSaverApp& Instance();

    // Whether these arguments start a mode with a window (the hosted starts
    // of HostedSwitch.h included), so that main must create the QApplication
    // (and find a display) before InitInstance.
    static bool NeedsDisplay(const std::vector<std::string>& argv);

    // For the saver's starts (full screen, hosted): the map picture begins
    // decoding now, beside the toolkit's start, when no stretch of it is
    // cached (MapPicture::DecodeAhead).
    void DecodeMapAhead(const std::vector<std::string>& argv) const;

    // The start-up routine for the program's arguments (argv[0] the program).
    // True: run the event loop until the main window is gone; false: end now.
    bool InitInstance(const std::vector<std::string>& argv);

    // The settings as stored, for the "--" tools: loaded, never saved.
    void LoadStoredSettings();
    // The texts of the language file the setting "Language" names, as every
    // start-up uses them.
    void UseLanguageFile();

    AppSettings& Settings() { return settings_; }
    const AppSettings& Settings() const { return settings_; }

    // The folder of the program's files, ending with '/': the data folder of
    // the program's own installation (platform/Installation.h). HKLM Path,
    // when set, names it instead, but the system hive under /etc only for
    // the packaged program.
    std::string GetProgramFolder() const;

private:
    void ReadScreenRectangles();
    void LoadSettings();
    void MarkVersion();
    bool Run(RunMode mode, std::int32_t handle);
    bool RunConfiguration();
    bool StartPreview(std::int32_t handle);
    bool StartFullScreen();
    bool StartHosted(platform::NativeWindowId host);
    void SetMainWindow(QWidget* window);

    AppSettings settings_;
    platform::QtLanguage language_;
    platform::Rect virtualScreen_;
};

}  // namespace velmora
