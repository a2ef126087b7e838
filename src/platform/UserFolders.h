#pragma once

#include <string>

namespace velmora::platform {

// The user's home folder: $HOME when that is an absolute path, else the one
// of the user database; empty when neither is known.
std::string HomeFolder();

// The user's cache folder for Velmora, ending with '/':
// $XDG_CACHE_HOME/velmora/ when that is an absolute path, else
// $HOME/.cache/velmora/ (the home folder of the user database when HOME is
// unset). Empty when no home folder is known. Not created here.
std::string UserCacheFolder();

// The folder with a '/' at its end; the empty text stays empty.
std::string FolderWithSlash(std::string folder);

}  // namespace velmora::platform
