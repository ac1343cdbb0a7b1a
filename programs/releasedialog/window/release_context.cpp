// The first half of the window's start: what the window is built from.
#include <wx/intl.h>

#include <filesystem>
#include <memory>
#include <variant>

#include "kits/companion/data/database_key.h"
#include "programs/releasedialog/app/release_job.h"
#include "programs/releasedialog/window/release_dialog.h"
#include "platform/ui/catalog_language.h"
#include "platform/ui/message_box.h"

namespace kelo::release {
namespace {

// The program's one locale, kept while it runs.
std::unique_ptr<wxLocale>& ProgramLocale() {
  static std::unique_ptr<wxLocale> locale;
  // Handed out by reference so that InitLanguage can move the new locale in. A wxLocale held in a
  // local variable would take its translations away again when it went out of scope.
  return locale;
}

// The catalogue keys are English: English needs no catalogue. The
// catalogue beside the program speaks German only, so another language
// the controller names cannot be set up.
bool InitLanguage(const std::string& code, const std::string& application_path) {
  const wxLanguage language = LanguageOfCode(code);
  // Leaves before the lang folder is looked at, so English also starts without one.
  if (language == wxLANGUAGE_ENGLISH) return true;
  if (!ui::IsGermanLanguage(language)) return false;
  ui::CatalogLanguage setup = ui::SetUpCatalogLanguage(
      ui::CatalogFolders(std::filesystem::path(application_path) / "lang"), "releasedialog", language);
  if (!setup.ok) return false;
  ProgramLocale() = std::move(setup.locale);
  return true;
}

void Tell(const std::string& text, const std::string& caption, UINT type) {
  ui::ShowMessageBox(nullptr, text, caption, type);
}

}  // namespace

// Returns early with `database` null for bad paths and for databases that did not open;
// CReleaseDialog tests that pointer before it builds the load lists. The device is read last
// because it needs both the job's DevKeloID and an open database.
ReleaseContext LoadReleaseContext(ReleaseSettings settings, const std::string& joined_arguments) {
  ReleaseContext context;
  context.settings = std::move(settings);
  bool unreadable = false;
  // Called here for its `unreadable` flag; an unreadable configuration brings a box, but the start
  // goes on.
  ReadDatabaseServer(context.settings.data_path, unreadable);
  if (unreadable) Tell(_("Error: can't open configuration file").utf8_string(), "Message", ui::MB_OK | ui::MB_ICONINFORMATION);
  if (context.settings.data_path.empty() || context.settings.application_path.empty()) {
    Tell((_("ERROR: Program can't be started!") + "\n" + _("Path entries are incorrect")).utf8_string(),
         _("Path error").utf8_string(), ui::MB_OK | ui::MB_ICONERROR);
    return context;
  }
  context.endpoint = SplitCommandLine(joined_arguments);
  // A failed language does not stop the start: the texts stay the English keys. The box is
  // untranslated because no catalogue is loaded at that point.
  if (!InitLanguage(context.endpoint.language, context.settings.application_path))
    Tell("Can't init language", "Error", ui::MB_OK | ui::MB_ICONERROR);
  ReleaseJob job = FetchReleaseJob(context.endpoint);
  if (job.state == JobState::kUnreadable)
    Tell(_("Error reading release data").utf8_string(), _("Error").utf8_string(), ui::MB_OK | ui::MB_ICONERROR);
  context.job = std::move(job.values);
  const auto secrets = controller::data::ReadDatabaseSecrets(controller::data::DatabaseKeyPath());
  // Any other alternative of the variant leaves `database` null, so unreadable secrets end in the
  // same box as databases that did not open.
  if (const auto* read = std::get_if<controller::data::DatabaseSecrets>(&secrets))
    context.database = OpenReleaseDatabases(context.settings.data_path, *read);
  if (!context.database) {
    Tell(_("Database error!").utf8_string(), "Message", ui::MB_OK | ui::MB_ICONINFORMATION);
    return context;
  }
  kelo::sqlite::Outcome failure;
  // A failed read is told but leaves the database open, so the window keeps its connection.
  if (!ReadDeviceData(*context.database, context.job.GetValue("DevKeloID"), context.device, failure))
    Tell((_("Database error on requesting device data: 1.") + "\nESA1: " + std::to_string(failure.primary()) + ":" +
          wxString::FromUTF8(failure.message)).utf8_string(),
         _("Error").utf8_string(), ui::MB_OK | ui::MB_ICONERROR);
  return context;
}

}  // namespace kelo::release
