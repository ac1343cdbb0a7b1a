// The paths the backup jobs hand to calls that take ANSI texts: the store
// files, the engines and the texts a job shows its user. The file
// system's names are UTF-8; under an ANSI code page that is not, a name
// the page cannot hold would reach another file (its characters replaced)
// or none, so such a call is never made with it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/corelib/system/file_helpers.h"

namespace kelo::backup {

// The path as an ANSI text that names the same file; none when the ANSI
// code page cannot hold its name. Why such a path is refused, after "]: ".
using kelo::corelib::AnsiPathOf;
using kelo::corelib::UnheldPathReason;

// The path as a job's message or current item shows it (an ANSI text);
// a character the page lacks shows as the page's default character.
std::string ShownPath(const std::filesystem::path& native);

}  // namespace kelo::backup
