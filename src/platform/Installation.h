#pragma once

#include <string>

namespace velmora::platform {

// The installation a program file belongs to, told by where the file lies:
//   PREFIX/libexec/xscreensaver/velmora   data in PREFIX/share/velmora/ (the
//                                         layout of prefix /usr, the package's)
//   anything else                         data beside the program file (a
//                                         build tree, PREFIX/lib/velmora/)
// Its modules (the sound output) lie in PREFIX/lib/<multiarch triplet>/velmora/
// in the first layout, beside the program file in the others.
// Only the program of prefix /usr is installed with the files under
// /etc/velmora/ (the machine hive and the site configuration): they are its
// alone, owned by the package manager, and no other copy reads them.
class Installation {
public:
    // The installation of the running program (ProgramFilePath).
    static Installation OfThisProgram();
    explicit Installation(const std::string& programFile);

    // The data folder of this installation, ending with '/'.
    const std::string& DataFolder() const { return dataFolder_; }
    // The folder of the program's loadable modules, ending with '/'.
    const std::string& ModuleFolder() const { return moduleFolder_; }
    // Whether this is the program of prefix /usr, whose files under
    // /etc/velmora/ the package manager keeps.
    bool IsSystemPackage() const { return systemPackage_; }

private:
    std::string dataFolder_;
    std::string moduleFolder_;
    bool systemPackage_ = false;
};

// The folder of the system-wide files that belong to the packaged program.
inline constexpr char kSystemConfigFolder[] = "/etc/velmora/";

}  // namespace velmora::platform
