#include "platform/ui/catalog_language.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>
#include <wx/uilocale.h>

#include <gtk/gtk.h>

#include <clocale>

namespace kelo::ui {
namespace {

// The program's catalogs from its folders, "<folder>/<language>/<domain>.mo"
// from the first that holds one, and every other catalog (the toolkit's
// own) where the toolkit looks for it. The folders are this set-up's only:
// the toolkit's search paths would keep those of an earlier one.
class CFolderCatalogs : public wxTranslationsLoader {
 public:
  explicit CFolderCatalogs(const std::vector<std::filesystem::path>& folders) {
    for (const std::filesystem::path& folder : folders) folders_.push_back(wxString::FromUTF8(folder.string()));
  }

  wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& language) override {
    for (const wxString& folder : folders_) {
      for (const wxString& name : {language, language.BeforeFirst('_')}) {
        const wxString file = folder + "/" + name + "/" + domain + ".mo";
        if (wxFileName::FileExists(file)) return wxMsgCatalog::CreateFromFile(file, domain);
      }
    }
    return system_.LoadCatalog(domain, language);
  }

  wxArrayString GetAvailableTranslations(const wxString& domain) const override {
    wxArrayString languages = system_.GetAvailableTranslations(domain);
    for (const wxString& folder : folders_) {
      wxDir dir;
      if (!wxDir::Exists(folder) || !dir.Open(folder)) continue;
      wxString name;
      for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
        if (wxFileName::FileExists(folder + "/" + name + "/" + domain + ".mo") && languages.Index(name) == wxNOT_FOUND)
          languages.Add(name);
    }
    return languages;
  }

 private:
  std::vector<wxString> folders_;
  wxFileTranslationsLoader system_;
};

// The toolkit's standard catalogue in the language the translations are
// set to; without it the toolkit's texts stay English.
void AddToolkitCatalog(wxTranslations& translations) {
  const wxLogNull quiet;
  translations.AddStdCatalog();
}

// The system's catalogues answer in the environment's language of
// messages: they are asked only where that is the language shown, so that
// a dialog of the system never speaks another language than the program.
void UseSystemMessages(std::string_view language) {
  const std::string before = std::setlocale(LC_MESSAGES, nullptr);
  const char* chosen = std::setlocale(LC_MESSAGES, "");
  if (chosen == nullptr) return;
  const std::string_view name(chosen);
  if (name.substr(0, name.find_first_of("_.@")) != language) std::setlocale(LC_MESSAGES, before.c_str());
}

// The system's calendar (a date picker's pop-up) names the months and
// weekdays from the C library's time locale once, when the process makes
// its first calendar: one made while the user's locale is in force has
// every later calendar speak the user's names.
void NameCalendarMonthsAndDays() {
  if (gdk_display_get_default() == nullptr) return;
  GtkWidget* calendar = gtk_calendar_new();
  g_object_ref_sink(calendar);
  gtk_widget_destroy(calendar);
  g_object_unref(calendar);
}

}  // namespace

// Every regional variant of German: the toolkit names the language of
// de_DE "German (Germany)", apart from plain German, and has variants the
// system's locales name besides (de_IT).
bool IsGermanLanguage(int wx_language) {
  const wxLanguageInfo* info = wxLocale::GetLanguageInfo(wx_language);
  if (info == nullptr) return false;
  const wxString name = info->CanonicalName;
  return name == "de" || name.StartsWith("de_");
}

void UseToolkitLanguage(std::string_view language) {
  const wxLanguageInfo* info = wxLocale::FindLanguageInfo(wxString::FromUTF8(language.data(), language.size()));
  auto translations = std::make_unique<wxTranslations>();
  if (info != nullptr) {
    translations->SetLanguage(static_cast<wxLanguage>(info->Language));
    AddToolkitCatalog(*translations);
    UseSystemMessages(language);
  }
  wxTranslations::Set(translations.release());  // the toolkit owns it from here on
}

void UseUserDateForms() {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // The toolkit keeps the user's locale as its own; the C library's
  // categories, which it sets too, go back.
  wxUILocale::UseDefault();
  NameCalendarMonthsAndDays();
  std::setlocale(LC_ALL, before.c_str());
}

CatalogLanguage SetUpCatalogLanguage(const std::filesystem::path& lang_folder, const char* catalog,
                                     int system_language) {
  return SetUpCatalogLanguage(std::vector<std::filesystem::path>{lang_folder}, catalog, system_language);
}

std::vector<std::filesystem::path> CatalogFolders(const std::filesystem::path& own_lang_folder) {
  std::vector<std::filesystem::path> folders = {own_lang_folder};
  std::error_code error;
  const std::filesystem::path program_folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error) return folders;
  for (const std::filesystem::path& folder :
       {program_folder / "lang", program_folder.parent_path() / "share" / "kelo" / "lang"})
    if (folder != own_lang_folder) folders.push_back(folder);
  return folders;
}

CatalogLanguage SetUpCatalogLanguage(const std::vector<std::filesystem::path>& lang_folders, const char* catalog,
                                     int system_language) {
  CatalogLanguage setup;
  if (!IsGermanLanguage(system_language)) return setup;
  const auto failed = [&setup] {
    setup.locale.reset();
    setup.ok = false;
    return std::move(setup);
  };
  // The toolkit's own complaints would open boxes of their own.
  const wxLogNull quiet;
  setup.locale = std::make_unique<wxLocale>();
  if (!setup.locale->Init(wxLANGUAGE_GERMAN, 0)) return failed();
  wxTranslations* translations = wxTranslations::Get();
  if (translations == nullptr) return failed();
  translations->SetLoader(std::make_unique<CFolderCatalogs>(lang_folders).release());  // the translations own it
  // Added first, so that the program's own wording of a text comes first.
  AddToolkitCatalog(*translations);
  if (!setup.locale->AddCatalog(catalog)) return failed();
  setup.code = "DE";
  return setup;
}

}  // namespace kelo::ui
