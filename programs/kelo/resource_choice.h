// Which language and branding bundles the program starts with, and their
// loading, before anything else of the system runs.
//
// Language: the value of the key "lang"; else the language of the user's
// locale when its bundle is installed (English for a locale that names
// none, as "C"); else the first language of the
// program's table (frame/app/language_table.h) whose bundle is installed.
// Branding: the value of "oem" (also when empty), else the program file's
// base name. The names choose folders under the resources root, so only
// names the resource library accepts are ever looked up; nothing is loaded
// as code.
#pragma once

#include <string>

#include "programs/kelo/cmd_line_parser.h"

namespace kelo::main {

// The start-up's failure message; %s takes the bundle that is missing.
inline constexpr const char* kMissingFileMessage = "Sorry, necessary file <%s> not found.\n Please reinstall !";

struct ResourceChoice {
  std::string language;  // empty when none is installed
  std::string branding;
};

// `locale` is the POSIX locale name the user's messages are asked in
// ("de_DE.UTF-8"); "C" or empty names no language, and speaks English.
ResourceChoice ChooseResources(const CCmdLineParser& command_line, const std::string& program_path,
                               const std::string& resources_root, const std::string& locale);

// The locale of the environment's messages: LC_ALL, else LC_MESSAGES, else
// LANG, the first that is set and not empty.
std::string MessagesLocale();

// Loads the language bundle, then the branding bundle. False with the
// name of the bundle that could not be loaded ("lang/<code>" or
// "oem/<name>"); a language loaded before a branding fails stays loaded.
bool LoadResources(const ResourceChoice& choice, const std::string& resources_root, std::string* missing);

// Has every module answer in the language where it has words for it, and
// the dates and numbers the user reads shown in its forms. A language the
// table lacks leaves the modules' built-in texts.
void UseLanguage(const std::string& language);

// Has the toolkit's own buttons and dialogs speak the language too (its
// English where the table lacks it or the toolkit has no catalogue for
// it), and its date pickers take the forms of the user's locale. Needs the
// toolkit's application object.
void UseToolkitLanguage(const std::string& language);

// The failure message naming the bundle.
std::string MissingFileText(const std::string& missing);

}  // namespace kelo::main
