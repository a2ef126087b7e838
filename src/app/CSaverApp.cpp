#include "app/CSaverApp.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyleFactory>

#include <iostream>

#include "app/InstallerSwitches.h"
#include "config/CSaverCfgDlg.h"
#include "lang/LangTable.h"
#include "map/MapCatalog.h"
#include "map/MapPicture.h"
#include "platform/Installation.h"
#include "platform/ProcessEnd.h"
#include "platform/Registry.h"
#include "platform/UserFolders.h"
#include "platform/gui/NativeWindow.h"
#include "platform/gui/SleepNotice.h"
#include "saver/CDrawWnd.h"
#include "saver/CHostedWnd.h"
#include "saver/CSaverWnd.h"
#include "services/InstallStats.h"
#include "services/ServiceConfig.h"
#include "settings/Product.h"

namespace velmora {

namespace {

constexpr std::size_t kPathBuffer = 260;     // bytes of the installer's "Path", terminating zero included
constexpr char kPreviewTitle[] = "Preview";  // string 104

// The installer's folder from HKLM, or the empty text.
std::string InstalledFolder()
{
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::Hive::LocalMachine, CSaverApp::kMachineKeyPath, key) !=
        platform::kRegSuccess)
        return {};
    platform::RegistryValue value;
    if (key.QueryValue("Path", kPathBuffer, value) != platform::kRegSuccess)
        return {};
    const std::string& data = value.data;
    const bool text = (value.type == platform::kRegSz || value.type == platform::kRegExpandSz) &&
                      !data.empty() && data.back() == '\0';
    const bool list = value.type == platform::kRegMultiSz && data.size() >= 2 &&
                      data.compare(data.size() - 2, 2, std::string(2, '\0')) == 0;
    if (!text && !list)
        return {};
    return data.substr(0, data.find('\0'));  // an expandable text is used as it stands
}

}  // namespace

CSaverApp::CSaverApp() = default;
CSaverApp::~CSaverApp() = default;

CSaverApp& CSaverApp::Instance()
{
    static CSaverApp app;
    return app;
}

bool CSaverApp::NeedsDisplay(const std::vector<std::string>& argv)
{
    if (ReadHostedSwitch(argv).which != HostedSwitch::None)
        return true;
    if (ReadInstallerSwitch(JoinArguments(argv)).which != InstallerSwitch::None)
        return false;
    std::int32_t handle = 0;
    return OpensWindow(ParseCommandLine(JoinCommandLine(argv), handle));
}

void CSaverApp::DecodeMapAhead(const std::vector<std::string>& argv) const
{
    std::int32_t handle = 0;
    if (ReadHostedSwitch(argv).which == HostedSwitch::None &&
        (ReadInstallerSwitch(JoinArguments(argv)).which != InstallerSwitch::None ||
         ParseCommandLine(JoinCommandLine(argv), handle) != RunMode::FullScreen))
        return;
    MapPicture::DecodeAhead(GetProgramFolder() + MapCatalog().World().fileName, platform::UserCacheFolder());
}

bool CSaverApp::InitInstance(const std::vector<std::string>& argv)
{
    // XScreenSaver's switches come before all others.
    const HostedRequest hosted = ReadHostedSwitch(argv);
    if (hosted.which == HostedSwitch::Bad)
        return false;
    // Installer switches: one report, then the program ends.
    const std::string arguments = JoinArguments(argv);
    if (hosted.which == HostedSwitch::None && !arguments.empty()) {
        const InstallerRequest request = ReadInstallerSwitch(arguments);
        if (request.which != InstallerSwitch::None) {
            // The package's files are the package manager's to change.
            if (platform::Installation::OfThisProgram().IsSystemPackage() &&
                platform::MachineHiveIsSystemWide()) {
                std::cerr << PackagedProgramNotice(request) << "\n";
                return false;
            }
            InstallStats stats(ReadServiceValue(GetProgramFolder(), service::kStatisticsHost));
            SendInstallReport(request, stats);
            return false;
        }
    }
    ReadScreenRectangles();
    LoadSettings();
    UseLanguageFile();
    if (settings_.GetText(setting::kVLVersion) != kProductVersion)
        MarkVersion();
    if (hosted.which != HostedSwitch::None)
        return StartHosted(hosted.window);
    std::int32_t handle = 0;
    const RunMode mode = ParseCommandLine(JoinCommandLine(argv), handle);
    return Run(mode, handle);
}

void CSaverApp::ReadScreenRectangles()
{
    virtualScreen_ =
        platform::ScreenCount() >= 2 ? platform::VirtualScreenRect() : platform::PrimaryScreenRect();
}

void CSaverApp::LoadSettings()
{
    settings_.SetKeyPath(AppSettings::kKeyPath);
    // The first start: the key does not exist yet, so every default is written.
    if (!settings_.LoadSettings())
        settings_.SaveSettings();
}

void CSaverApp::LoadStoredSettings()
{
    settings_.SetKeyPath(AppSettings::kKeyPath);
    settings_.LoadSettings();
}

// Qt's own texts (standard buttons, the colour dialog) and the font follow the file's language.
void CSaverApp::UseLanguageFile()
{
    const std::string file = GetProgramFolder() + settings_.GetText(setting::kLanguage);
    LangTable::Instance().SetFile(file);
    language_.Use(LangTable::FileLocaleName(file));
}

// The first start of this version: the language of the user's locale, once.
void CSaverApp::MarkVersion()
{
    if (LangTable::ChooseLanguageByLocale(settings_, GetProgramFolder()))
        UseLanguageFile();
    settings_.SetText(setting::kVLVersion, kProductVersion);
    settings_.SaveSettings();
}

bool CSaverApp::Run(RunMode mode, std::int32_t handle)
{
    switch (mode) {
    case RunMode::Configure:
        return RunConfiguration();
    case RunMode::Preview:
        return StartPreview(handle);
    case RunMode::FullScreen:
        return StartFullScreen();
    case RunMode::ChangePassword:  // the session's locker owns the password on this platform
    case RunMode::Unrecognised:
        break;
    }
    return false;
}

// The dialog saves what it accepts itself; the program then ends.
bool CSaverApp::RunConfiguration()
{
    // The templates place every control by dialog units on a row of its own
    // height; styles with taller controls (Adwaita's lists) run them into
    // their neighbours and frames. Fusion keeps to the rows on every desktop,
    // in the desktop's colours and fonts.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    CSaverCfgDlg dialog(settings_, GetProgramFolder());
    dialog.exec();
    return false;
}

bool CSaverApp::StartPreview(std::int32_t handle)
{
    // A handle that is no window (0 included) ends the program at once.
    const auto parent = static_cast<platform::NativeWindowId>(static_cast<std::uint32_t>(handle));
    if (handle <= 0 || !platform::NativeWindowExists(parent))
        return false;
    auto* preview = new CDrawWnd(true);
    if (!preview->Create(kPreviewTitle, platform::NativeWindowClientRect(parent), parent)) {
        delete preview;
        return false;
    }
    SetMainWindow(preview);
    return true;
}

bool CSaverApp::StartFullScreen()
{
    auto* saver = new CSaverWnd(settings_, GetProgramFolder());  // deletes itself when the saver ends
    if (!saver->Create(virtualScreen_)) {
        delete saver;
        return false;
    }
    // The system going to sleep ends the saver at once, as input would not.
    new platform::SleepNotice(platform::EndProcessNow, saver);
    SetMainWindow(saver);
    saver->PostCommand(CSaverWnd::kStartDisplayCommand);
    return true;
}

// A window that is gone, or was never there, ends the program at once.
bool CSaverApp::StartHosted(platform::NativeWindowId host)
{
    auto* saver = new CHostedWnd(settings_, GetProgramFolder());  // deletes itself when the saver ends
    if (!saver->CreateInside(host)) {
        delete saver;
        return false;
    }
    SetMainWindow(saver);
    saver->PostCommand(CSaverWnd::kStartDisplayCommand);
    return true;
}

// The event loop ends when the main window is gone.
void CSaverApp::SetMainWindow(QWidget* window)
{
    QObject::connect(window, &QObject::destroyed, [] { QCoreApplication::exit(0); });
}

std::string CSaverApp::GetProgramFolder() const
{
    const platform::Installation installation = platform::Installation::OfThisProgram();
    // The system hive names the packaged program's folder, no other copy's.
    if (installation.IsSystemPackage() || !platform::MachineHiveIsSystemWide()) {
        if (std::string folder = InstalledFolder(); !folder.empty())
            return folder.back() == '/' ? folder : folder + '/';
    }
    return installation.DataFolder();
}

}  // namespace velmora
