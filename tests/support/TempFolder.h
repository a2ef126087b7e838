#pragma once

#include <string>

namespace velmora::test {

// A fresh folder under $TMPDIR (or /tmp), removed with everything in it when
// the object goes. Tests running in parallel each get their own.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing '/'.
    const std::string& Path() const { return path_; }
    // Path() + "/" + name.
    std::string File(const std::string& name) const;
    // Writes (replaces) a file in the folder; returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;
    // The bytes of a file in the folder; empty when it cannot be read.
    std::string Read(const std::string& name) const;

private:
    std::string path_;
};

// Lets every user read and write the file, or enter, read and write the
// folder: for a program the test runs as another user.
void ShareWithEveryone(const std::string& path);

}  // namespace velmora::test
