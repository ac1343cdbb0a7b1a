/*
 * Picks the language from the environment's locale and the bundles on disk, then sets it for
 * texts, dates and numbers.
 */
#include "frame/app/interface_language.h"

#include <cstdlib>
#include <filesystem>

#include "frame/app/language_table.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/locale.h"

namespace kelo::app {

namespace fs = std::filesystem;

namespace {

bool IsInstalled(const std::string& resources_root, const char* code) {
  std::error_code error;
  // With the error code, a missing or unreadable folder counts as not installed instead of
  // throwing.
  return fs::is_directory(fs::path(resources_root) / "lang" / code, error);
}

}  // namespace

std::string MessagesLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

std::string InstalledResourcesRoot() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // Two steps up from the program file: "/opt/kelo/bin/kelo" gives "/opt/kelo/share/kelo".
  return (program.parent_path().parent_path() / "share" / "kelo").string();
}

std::string FirstInstalledLanguage(const std::string& resources_root) {
  for (const LanguageRow& row : kLanguageTable)
    if (IsInstalled(resources_root, row.code)) return row.code;
  return {};
}

std::string LocaleLanguage(const std::string& resources_root, const std::string& locale) {
  // A known language whose bundle is missing falls through to the first installed one, as an
  // unknown one does.
  if (const LanguageRow* spoken = FindLocaleLanguage(locale))
    if (IsInstalled(resources_root, spoken->code)) return spoken->code;
  return FirstInstalledLanguage(resources_root);
}

void UseInterfaceLanguage(const std::string& code) {
  const LanguageRow* row = FindLanguage(code);
  const LCID lcid = row ? row->lcid : 0;
  // The low 16 bits of an LCID are its language: 0x00010407 gives 0x0407.
  kelo::com::SetInterfaceLanguage(static_cast<LANGID>(lcid & 0xFFFF));
  kelo::oleaut::SetDisplayLocale(lcid);
}

}  // namespace kelo::app
