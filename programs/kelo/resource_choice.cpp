#include "programs/kelo/resource_choice.h"

#include <filesystem>

#include "frame/app/interface_language.h"
#include "frame/app/language_table.h"
#include "frame/app/resource_library.h"
#include "platform/ui/catalog_language.h"

namespace kelo::main {

namespace fs = std::filesystem;
using kelo::app::CResourceLibrary;

ResourceChoice ChooseResources(const CCmdLineParser& command_line, const std::string& program_path,
                               const std::string& resources_root, const std::string& locale) {
  ResourceChoice choice;
  choice.branding = fs::path(program_path).stem().string();
  if (command_line.HasKey("oem")) choice.branding = command_line.GetValue("oem").value_or(std::string());
  if (command_line.HasValue("lang")) {
    choice.language = *command_line.GetValue("lang");
    return choice;
  }
  choice.language = kelo::app::LocaleLanguage(resources_root, locale);
  return choice;
}

std::string MessagesLocale() { return kelo::app::MessagesLocale(); }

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

void UseLanguage(const std::string& language) { kelo::app::UseInterfaceLanguage(language); }

void UseToolkitLanguage(const std::string& language) {
  // The first of the row's locale languages names it to the toolkit.
  const kelo::app::LanguageRow* row = kelo::app::FindLanguage(language);
  const std::string_view spoken = row ? std::string_view(row->locales) : std::string_view("en");
  kelo::ui::UseToolkitLanguage(spoken.substr(0, spoken.find(' ')));
  kelo::ui::UseUserDateForms();
}

std::string MissingFileText(const std::string& missing) {
  std::string text = kMissingFileMessage;
  const std::size_t mark = text.find("%s");
  text.replace(mark, 2, missing);
  return text;
}

}  // namespace kelo::main
