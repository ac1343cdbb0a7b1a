/*
 * Settles language and branding from the command line, the locale and the installed folders, then
 * loads the two bundles. ChooseResources only decides; a language named by key is not checked
 * there, so its absence first shows in LoadResources, whose missing name MissingFileText puts into
 * the message.
 */
#include "main/resource_choice.h"

#include <cstdlib>
#include <filesystem>

#include "platform/com/module_resources.h"
#include "platform/oleaut/locale.h"
#include "frame/app/language_table.h"
#include "frame/app/resource_library.h"

namespace kelo::main {

namespace fs = std::filesystem;
using kelo::app::CResourceLibrary;

ResourceChoice ChooseResources(const CCmdLineParser& command_line, const std::string& program_path,
                               const std::string& resources_root, const std::string& locale) {
  ResourceChoice choice;
  choice.branding = fs::path(program_path).stem().string();
  // HasKey, not HasValue: a bare "-oem" gives an empty branding, which LoadResources then refuses
  // as "oem/". An empty "-lang:" instead falls through to the locale.
  if (command_line.HasKey("oem")) choice.branding = command_line.GetValue("oem").value_or(std::string());
  if (command_line.HasValue("lang")) {
    choice.language = *command_line.GetValue("lang");
    return choice;
  }
  if (const kelo::app::LanguageRow* spoken = kelo::app::FindLocaleLanguage(locale)) {
    // With the error code, an unreadable folder counts as not installed instead of throwing.
    std::error_code error;
    if (fs::is_directory(fs::path(resources_root) / "lang" / spoken->code, error)) {
      choice.language = spoken->code;
      return choice;
    }
  }
  choice.language = CResourceLibrary::FindDefaultLanguage(resources_root);
  return choice;
}

std::string MessagesLocale() {
  // The POSIX order of precedence; a variable set to an empty text is passed over.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

bool LoadResources(const ResourceChoice& choice, const std::string& resources_root, std::string* missing) {
  CResourceLibrary& library = CResourceLibrary::GetInstance();
  if (!library.Load(resources_root, choice.language, std::string(), nullptr)) {
    *missing = "lang/" + choice.language;
    return false;
  }
  if (choice.branding.empty() || !library.Load(resources_root, choice.language, choice.branding, nullptr)) {
    *missing = "oem/" + choice.branding;
    return false;
  }
  return true;
}

void UseLanguage(const std::string& language) {
  const kelo::app::LanguageRow* row = kelo::app::FindLanguage(language);
  const LCID lcid = row ? row->lcid : 0;
  // The low 16 bits of an LCID are its LANGID. An unknown language gives 0 for both.
  kelo::com::SetInterfaceLanguage(static_cast<LANGID>(lcid & 0xFFFF));
  kelo::oleaut::SetDisplayLocale(lcid);
}

std::string MissingFileText(const std::string& missing) {
  std::string text = kMissingFileMessage;
  const std::size_t mark = text.find("%s");
  text.replace(mark, 2, missing);
  return text;
}

}  // namespace kelo::main
