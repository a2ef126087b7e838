#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "settings/Product.h"
#include "support/ChildProcess.h"
#include "support/LocalHttpServer.h"
#include "support/RegistrySandbox.h"
#include "support/TempFolder.h"
#include "support/XvfbServer.h"
#include "support/gui/ForeignWindow.h"
#include "support/gui/SaverRun.h"

namespace {

namespace fs = std::filesystem;

int Shell(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

const std::string kSource = VELMORA_SOURCE_DIR;

// Installs the build tree into prefix as the README does, stripped. As the
// one component there is, so that the manifest it writes is its own
// (install_manifest_Unspecified.txt) and the user's install_manifest.txt stays.
int InstallInto(const fs::path& prefix)
{
    return Shell("cmake --install " VELMORA_BINARY_DIR " --strip --component Unspecified --prefix " +
                 prefix.string());
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// What desktops and software centres read, checked by their own validators.
TEST(Packaging, DesktopFilesPassTheirValidators)
{
    const std::string packaging = kSource + "/packaging/";
    const std::string made = VELMORA_BINARY_DIR "/packaging/";
    for (const std::string& check :
         {"xmllint --noout " + packaging + "velmora.xml",
          "desktop-file-validate " + packaging + "velmora.desktop",
          "desktop-file-validate " + packaging + "screensavers/velmora.desktop",
          "appstreamcli validate --no-net --pedantic " + made + "velmora.metainfo.xml"}) {
        const velmora::test::ProgramOutput run = velmora::test::RunCapturing({"sh", "-c", check});
        EXPECT_EQ(run.exitCode, 0) << check << "\n" << run.out << run.err;
        // The validators print hints and warnings even when they pass.
        EXPECT_EQ(run.out.find("W:"), std::string::npos) << check << "\n" << run.out;
        EXPECT_EQ(run.out.find("P:"), std::string::npos) << check << "\n" << run.out;
    }
}

TEST(Packaging, ManualPageRendersWithoutWarnings)
{
    const std::string page = VELMORA_BINARY_DIR "/packaging/velmora.1";
    EXPECT_EQ(Shell("man -l " + page), 0);
    // groff reports unknown requests and bad escapes on standard error.
    const std::string warnings =
        "LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80 man --warnings -l " + page + " 2>&1 >/dev/null | grep -q .";
    EXPECT_NE(std::system(warnings.c_str()), 0);
    const velmora::test::ProgramOutput lint =
        velmora::test::RunCapturing({"mandoc", "-Tlint", "-Wall", page});
    EXPECT_EQ(lint.exitCode, 0) << lint.out << lint.err;
    EXPECT_EQ(lint.out + lint.err, "");
}

// The icons are renderings of their drawing: tools/make-icon.sh made each of
// them at the size its file names (with the renderer of this machine, to a
// few levels of each colour).
TEST(Packaging, IconsAreTheDrawingAtEverySize)
{
    const velmora::test::TempFolder folder;
    const std::string svg = kSource + "/packaging/icons/velmora.svg";
    const std::pair<int, std::string> icons[] = {{48, "packaging/icons/velmora-48.png"},
                                                 {64, "src/resources/art/velmora-icon.png"},
                                                 {128, "src/resources/art/velmora-icon@2x.png"},
                                                 {128, "packaging/icons/velmora-128.png"},
                                                 {256, "packaging/icons/velmora-256.png"}};
    for (const auto& [size, icon] : icons) {
        const std::string rendered = folder.File(std::to_string(size) + ".png");
        ASSERT_EQ(velmora::test::RunProgram({"rsvg-convert", "--width", std::to_string(size), "--height",
                                             std::to_string(size), svg, "--output", rendered}),
                  0);
        const velmora::test::ProgramOutput compare = velmora::test::RunCapturing(
            {"compare", "-metric", "AE", "-fuzz", "3%", kSource + "/" + icon, rendered, "null:"});
        // AE: the number of pixels that differ by more than the fuzz; a size mismatch is an error.
        EXPECT_EQ(compare.exitCode, 0) << icon << ": " << compare.err;
        EXPECT_EQ(compare.err, "0") << icon;
    }
}

TEST(Packaging, InstallIntoAPrefixGivesARunnableProgram)
{
    std::string pattern = (fs::temp_directory_path() / "velmora-install-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path prefix = pattern;
    ASSERT_EQ(InstallInto(prefix), 0);

    for (const auto& entry : fs::directory_iterator(kSource + "/data")) {
        const std::string name = entry.path().filename().string();
        if (name != ".keep") {
            EXPECT_TRUE(fs::exists(prefix / "lib/velmora" / name)) << name;
        }
    }
    for (const char* file :
         {"bin/velmora", "lib/velmora/velmora", "lib/velmora/libvelmora-sound.so", "share/xscreensaver/config/velmora.xml",
          "share/applications/velmora.desktop", "share/metainfo/org.velmora.velmora.metainfo.xml",
          "share/man/man1/velmora.1.gz", "share/icons/hicolor/48x48/apps/velmora.png",
          "share/icons/hicolor/64x64/apps/velmora.png", "share/icons/hicolor/128x128/apps/velmora.png",
          "share/icons/hicolor/256x256/apps/velmora.png", "share/icons/hicolor/scalable/apps/velmora.svg",
          "share/doc/velmora/copyright"}) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }
    EXPECT_TRUE(fs::is_symlink(prefix / "bin/velmora"));
    // mate-screensaver would list this entry but never run a saver from lib/velmora/.
    EXPECT_FALSE(fs::exists(prefix / "share/applications/screensavers"));
    // An unknown switch ends at once without a display: the installed program starts.
    const int status = Shell("env -u DISPLAY " + (prefix / "bin/velmora").string() + " /x");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 126) << status;
    // Stripped: no debugging sections.
    const velmora::test::ProgramOutput sections =
        velmora::test::RunCapturing({"readelf", "-S", (prefix / "lib/velmora/velmora").string()});
    EXPECT_EQ(sections.out.find(".debug_"), std::string::npos);

    // The README's uninstall: every file the manifest lists, and nothing is left but folders.
    const fs::path manifest = fs::path(VELMORA_BINARY_DIR) / "install_manifest_Unspecified.txt";
    EXPECT_NE(ReadFile(manifest).find((prefix / "bin/velmora").string() + "\n"), std::string::npos);
    EXPECT_EQ(Shell("xargs -d '\\n' rm -f -- < " + manifest.string()), 0);
    for (const auto& entry : fs::recursive_directory_iterator(prefix))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
    fs::remove_all(prefix);
}

// The version is written once, in project(VERSION): the manual page and the
// metainfo are made from it, and the README names no other.
TEST(Packaging, EveryVersionShownIsTheProjects)
{
    const std::string version = velmora::kProductVersion;
    const std::string page = ReadFile(VELMORA_BINARY_DIR "/packaging/velmora.1");
    EXPECT_NE(page.find("\"Velmora " + version + "\""), std::string::npos);
    EXPECT_NE(page.find("velmora " + version + "\""), std::string::npos);
    EXPECT_NE(ReadFile(VELMORA_BINARY_DIR "/packaging/velmora.metainfo.xml")
                  .find("<release version=\"" + version + "\""),
              std::string::npos);
    const std::string readme = ReadFile(kSource + "/README.md");
    // "velmora 1.2" or "velmora_1.2": a number right after the name.
    for (std::size_t at = readme.find("velmora"); at != std::string::npos;
         at = readme.find("velmora", at + 1)) {
        const std::size_t number = at + 8;
        if (number >= readme.size() || (readme[number - 1] != ' ' && readme[number - 1] != '_') ||
            !std::isdigit(static_cast<unsigned char>(readme[number])))
            continue;
        const std::size_t end = readme.find_first_not_of("0123456789.", number);
        EXPECT_EQ(readme.substr(number, end - number), version) << readme.substr(at, end - at);
    }
}

// The metainfo shows the README's picture, by the size it has, at an address
// of its own version.
TEST(Packaging, TheMetainfoScreenshotIsTheReadmesPicture)
{
    const std::string png = ReadFile(kSource + "/docs/screenshot.png");
    ASSERT_GE(png.size(), 24u);
    const auto bigEndian = [&](std::size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    const std::string size = "width=\"" + std::to_string(bigEndian(16)) + "\" height=\"" +
                             std::to_string(bigEndian(20)) + "\"";
    const std::string metainfo = ReadFile(VELMORA_BINARY_DIR "/packaging/velmora.metainfo.xml");
    EXPECT_NE(metainfo.find("<image type=\"source\" " + size + ">https://"), std::string::npos) << metainfo;
    EXPECT_NE(metainfo.find("/" + std::string(velmora::kProductVersion) + "/screenshot.png</image>"),
              std::string::npos)
        << metainfo;
}

// After a system-wide install the program folder is read-only: the installed
// saver, run by an ordinary user as XScreenSaver runs it, still downloads,
// keeps its cache in the user's cache folder and shows the map.
TEST(Packaging, TheInstalledSaverRunsFromAReadOnlyProgramFolder)
{
    using namespace velmora::test;
    TempFolder prefixFolder, registry, cache;
    chmod(prefixFolder.Path().c_str(), 0755);
    const fs::path prefix = prefixFolder.Path();
    ASSERT_EQ(InstallInto(prefix), 0);

    LocalHttpServer server;
    const std::string feed = SaverRun::CachedFeed(std::time(nullptr));
    server.Serve("/feed", 200, feed, "application/rss+xml");
    const fs::path folder = prefix / "lib/velmora";
    {
        std::ofstream conf(folder / "velmora.conf", std::ios::trunc);
        conf << "[Services]\nFeed2=" << server.Url("/feed") << "\n";
    }
    // The registry and the cache are the ordinary user's, who runs the saver below.
    ShareWithEveryone(registry.Path());
    ShareWithEveryone(cache.Path());
    // A download at every start; no splash.
    ShareWithEveryone(
        registry.Write("HKEY_CURRENT_USER.reg",
                       UserHive({{"UpdateRate", "1"}, {"ShowSplash", "0"}, {"VLVersion", "1.20"}})));
    ASSERT_EQ(Shell("chmod -R a-w " + folder.string()), 0);

    XvfbServer xvfb(640, 480);
    ASSERT_TRUE(xvfb.Running());
    ForeignWindow host(xvfb.Display(), 320, 200, 0x00FF80);
    // Run as an ordinary user, as a desktop does.
    ChildProcess saver(
        AsOrdinaryUser({(prefix / "bin/velmora").string(), "-window-id", std::to_string(host.Id())}),
        {{"DISPLAY", xvfb.Display()},
         {"QT_QPA_PLATFORM", "xcb"},
         {"PULSE_SERVER", "unix:/nonexistent/velmora-no-sound"},
         {"VELMORA_REGISTRY_DIR", registry.Path()},
         {"XDG_CACHE_HOME", cache.Path()}});
    const fs::path cached = fs::path(cache.Path()) / "velmora/eqdata-2.xml";
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!fs::exists(cached) && std::chrono::steady_clock::now() < end && !saver.WaitForExit(100)) {
    }
    EXPECT_FALSE(saver.Exited()) << saver.ExitCode();
    EXPECT_EQ(cache.Read("velmora/eqdata-2.xml"), feed);
    EXPECT_FALSE(fs::exists(folder / "eqdata-2.xml"));
    struct stat owner {};
    if (geteuid() == 0 && stat(cached.c_str(), &owner) == 0) {
        EXPECT_EQ(owner.st_uid, 65534u);
    }
    EXPECT_EQ(host.ChildCount(), 1);

    saver.Signal(SIGTERM);
    EXPECT_TRUE(saver.WaitForExit(500));
    EXPECT_EQ(saver.ExitCode(), 0);
    Shell("chmod -R u+w " + prefix.string());
}

}  // namespace
