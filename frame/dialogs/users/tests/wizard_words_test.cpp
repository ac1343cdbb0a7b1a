// The words the user reads on the wizards of the user file and on the
// settings' user pages, in each language the program ships: the captions
// and headings as the real windows show them over the language's bundle.
// Screenshots go into the build tree.
#include <wx/treectrl.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/app/resource_library.h"
#include "frame/dialogs/assistant/wizard_configurator_msi_install.h"
#include "frame/dialogs/users/testing/user_administration_fixture.h"

using namespace kelo::dialogs::users_test;

namespace {

std::string Utf8(const wxString& text) { return text.utf8_string(); }

// What the page's heading reads; "-" when it has none.
std::string Heading(CPropertySheet* sheet) {
  CPropertyPage* page = sheet->GetActivePage();
  auto* dynamic = dynamic_cast<CPropertyPageDynamic*>(page);
  const wxWindow* heading = dynamic ? dynamic->GetControl(kIdHeaderTitle) : nullptr;
  return heading && heading->IsShown() ? Utf8(heading->GetLabel()) : "-";
}

// What the page's footer line reads; "-" when it has none.
std::string Footer(CPropertySheet* sheet) {
  auto* dynamic = dynamic_cast<CPropertyPageDynamic*>(sheet->GetActivePage());
  const wxWindow* footer = dynamic ? dynamic->GetControl(kIdFooter) : nullptr;
  return footer && footer->IsShown() ? Utf8(footer->GetLabel()) : "-";
}

// The labels of the tree's top-level nodes and of the nodes below them, as
// "group: page, page".
std::string TreeGroups(wxTreeCtrl* tree) {
  std::string groups;
  if (!tree) return groups;
  const wxTreeItemId root = tree->GetRootItem();
  wxTreeItemIdValue cookie;
  for (wxTreeItemId group = tree->GetFirstChild(root, cookie); group.IsOk(); group = tree->GetNextChild(root, cookie)) {
    groups += Utf8(tree->GetItemText(group)) + ":";
    wxTreeItemIdValue inner;
    for (wxTreeItemId page = tree->GetFirstChild(group, inner); page.IsOk(); page = tree->GetNextChild(group, inner))
      groups += " " + Utf8(tree->GetItemText(page));
    groups += "\n";
  }
  return groups;
}

// What one language shows.
struct Words {
  const char* language;
  std::string company_caption;
  std::string company_heading;
  std::string users_caption;
  std::string users_heading;
  std::string install_caption;
  std::string settings_tree;
  std::string settings_company_heading;
  std::string settings_company_footer;
};

class WizardWords : public Administrator {
 protected:
  void TearDown() override {
    kelo::app::CResourceLibrary::GetInstance().Unload();
    Administrator::TearDown();
  }

  // The sheet shown modeless, read, kept as a screenshot and cancelled.
  void Read(CPropertySheet* sheet, const std::string& shot, const std::function<void(CPropertySheet*)>& read) {
    ASSERT_TRUE(sheet->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return sheet->IsShownOnScreen() && sheet->GetActivePage(); }));
    Settle();
    EXPECT_TRUE(Screenshot(sheet, shot));
    read(sheet);
    ASSERT_TRUE(sheet->PressButton(IDCANCEL));
    ASSERT_TRUE(WaitUntil([&] { return !sheet->IsShown(); }));
    Settle();
  }
};

// The company wizard and the users wizard share one caption that names
// both; each page is headed by its own title, the company page by the
// company's, as the settings' tree files the user pages under the group
// that names them. The settings' pages have no heading of their own, and
// their footer holds an empty line where a refusal is shown.
TEST_F(WizardWords, TheWizardsAndTheSettingsUserPagesShowTheirOwnCaptionsAndHeadings) {
  const Words table[] = {
      {"eng", "Company and users", "Company", "Company and users", "Users", "Transfer of data",
       "User administration: Company Users Groups Audit trail User settings\n", "-", "\n"},
      {"deu", "Firma und Benutzer", "Firma", "Firma und Benutzer", "Benutzer", "Daten\xC3\xBC" "bertragung",
       "Benutzerverwaltung: Firma Benutzer Gruppen Audit-Trail Benutzereinstellungen\n", "-", "\n"},
  };
  for (const Words& words : table) {
    SCOPED_TRACE(words.language);
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", words.language, "",
                                                                nullptr));
    const std::string shot = std::string("-") + words.language;

    auto* company = new CWizardCompany(AuditServices{app_.Engines(), app_}, app_);
    company->GetValues().SetValue(CWizardCompany::kValueCompany, CComVariant(company_.GetDispatch()));
    ASSERT_NO_FATAL_FAILURE(Read(company, "words-company-wizard" + shot, [&](CPropertySheet* sheet) {
      EXPECT_EQ(Utf8(sheet->GetTitle()), words.company_caption);
      EXPECT_EQ(Heading(sheet), words.company_heading);
    }));

    auto* users = new CWizardUsers(AuditServices{app_.Engines(), app_});
    ASSERT_NO_FATAL_FAILURE(Read(users, "words-users-wizard" + shot, [&](CPropertySheet* sheet) {
      EXPECT_EQ(Utf8(sheet->GetTitle()), words.users_caption);
      EXPECT_EQ(Heading(sheet), words.users_heading);
    }));

    ASSERT_NO_FATAL_FAILURE(Read(new CWizardConfiguratorMsiInstall(), "words-install-wizard" + shot,
                                 [&](CPropertySheet* sheet) {
                                   EXPECT_EQ(Utf8(sheet->GetTitle()), words.install_caption);
                                 }));

    auto* settings = new CPropertySheetSettings(AuditServices{app_.Engines(), app_}, SettingsPageServicesOf(app_));
    settings->SetGroups(CPropertySheetSettings::kGroupUsers);
    ASSERT_NO_FATAL_FAILURE(Read(settings, "words-settings-users" + shot, [&](CPropertySheet* sheet) {
      EXPECT_EQ(TreeGroups(sheet->GetTree()), words.settings_tree);
      ASSERT_TRUE(sheet->SetActivePage(settings->FindPageIndex(CPropertySheetSettings::kKeyCompany)));
      Settle();
      EXPECT_EQ(Heading(sheet), words.settings_company_heading);
      EXPECT_EQ(Footer(sheet), words.settings_company_footer);
    }));
    kelo::app::CResourceLibrary::GetInstance().Unload();
  }
}

}  // namespace
