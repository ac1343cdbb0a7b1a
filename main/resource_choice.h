// Which language and branding bundles the program starts with, and their
// loading, before anything else of the system runs.
//
// Language: the value of the key "lang", else the first language of the
// program's table whose bundle is installed. Branding: the value of "oem"
// (also when empty), else the program file's base name. The names choose
// folders under the resources root, so only names the resource library
// accepts are ever looked up; nothing is loaded as code.
#pragma once

#include <string>

#include "main/cmd_line_parser.h"

namespace kelo::main {

// The program's languages, in the order they are tried.
inline constexpr const char* kLanguageCodes[] = {"deu", "dan", "eng", "fin", "fra", "hun", "ita", "nld",
                                                 "nor", "pol", "por", "rus", "spa", "swe", "tur"};

// The start-up's failure message; %s takes the bundle that is missing.
inline constexpr const char* kMissingFileMessage = "Sorry, necessary file <%s> not found.\n Please reinstall !";

struct ResourceChoice {
  std::string language;  // empty when none is installed
  std::string branding;
};

ResourceChoice ChooseResources(const CCmdLineParser& command_line, const std::string& program_path,
                               const std::string& resources_root);

// Loads the language bundle, then the branding bundle. False with the
// name of the bundle that could not be loaded ("lang/<code>" or
// "oem/<name>"); a language loaded before a branding fails stays loaded.
bool LoadResources(const ResourceChoice& choice, const std::string& resources_root, std::string* missing);

// The failure message naming the bundle.
std::string MissingFileText(const std::string& missing);

}  // namespace kelo::main
