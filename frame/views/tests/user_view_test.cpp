// The user administration view hosting the user administration sheet, over
// the real user and security engines (the fixtures of the sheet's tests).
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "frame/dialogs/users/testing/user_administration_fixture.h"
#include "frame/app/outputs/export_pdf.h"
#include "frame/dialogs/users/property_page_user_administration_users.h"
#include "frame/views/doc_user.h"
#include "frame/views/testing/app_view_host.h"
#include "frame/views/view_command_ids.h"
#include "frame/views/view_user.h"

using kelo::store::CKeloStoreUser;

using kelo::store::CKeloStoreCompany;

using namespace kelo::dialogs::users_test;

namespace {

using kelo::storage::sofNoCreate;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

// A user document with its view in a window of its own; the window goes
// before the document.
struct UserViewWindow {
  explicit UserViewWindow(const CKeloStorage& users) : document(host) {
    frame = new wxFrame(nullptr, wxID_ANY, "User administration", wxDefaultPosition, wxSize(760, 520));
    view = new kelo::views::CViewUser(frame, document);
    frame->Show();
    document.AttachStorage(users);
  }
  ~UserViewWindow() {
    frame->Destroy();
    Settle();
  }
  kelo::views::testing::CAppViewHost host;
  kelo::views::CDocUser document;
  wxFrame* frame = nullptr;
  kelo::views::CViewUser* view = nullptr;
};

TEST_F(Administrator, TheUserViewHostsTheSheetAndShowsThePreselectedPage) {
  ASSERT_NO_FATAL_FAILURE(TrustInstallationIssuer());
  UserViewWindow window(EngineList(&IEngineUser::GetUsers));
  ASSERT_TRUE(WaitUntil([&] { return window.frame->IsShownOnScreen(); }));
  CPropertySheetUserAdministration* sheet = window.view->GetSheet();
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->GetPageCount(), 5u);
  for (UINT kind : kAllPages) EXPECT_FALSE(sheet->GetPageOfKind(kind)->IsReadOnly()) << kind;
  window.document.SetPreselectedPage(uapGroups);
  EXPECT_TRUE(WaitUntil([&] { return window.view->GetShownPage() == uapGroups; }));
  ASSERT_TRUE(WaitUntil([&] { return sheet->GetActivePage() && sheet->GetActivePage()->GetKind() == uapGroups; }));
  EXPECT_TRUE(Screenshot(window.frame, "user-view-groups"));
  // A company record missing its address keeps the window open.
  EXPECT_FALSE(window.view->CanClose());
  CKeloStoreCompany company(company_);
  const std::pair<ULONG, const char*> address[] = {{5, "Rue 1"}, {6, "1000"}, {7, "Lausanne"}};
  for (const auto& [id, text] : address) ASSERT_TRUE(company.SetPropertyText(id, text, true)) << id;
  ASSERT_TRUE(company.SetPropertyNumber(CKeloStoreCompany::COUNTRY, 1, true));
  Settle();
  EXPECT_TRUE(window.view->CanClose());
}

TEST_F(UserAdministration, WithoutTheRightTheUserViewShowsEveryPageReadOnly) {
  ASSERT_NO_FATAL_FAILURE(TrustInstallationIssuer());
  CComPtr<IDispatch> made;
  ASSERT_EQ(users_->GetUsers(&made), S_OK);
  UserViewWindow window{CKeloStorage(made.Get())};
  ASSERT_TRUE(WaitUntil([&] { return window.frame->IsShownOnScreen(); }));
  CPropertySheetUserAdministration* sheet = window.view->GetSheet();
  ASSERT_TRUE(sheet);
  ASSERT_EQ(sheet->GetPageCount(), 5u);
  for (UINT kind : kAllPages) EXPECT_TRUE(sheet->GetPageOfKind(kind)->IsReadOnly()) << kind;
  EXPECT_TRUE(Screenshot(window.frame, "user-view-read-only"));
}

// The data sheet of the focused user is printed or saved as PDF from the
// users page only; the PDF goes through the save dialog in the user mode.
TEST_F(Administrator, TheUserViewPrintsAndSavesTheFocusedUsersSheetFromTheUsersPage) {
  ASSERT_NO_FATAL_FAILURE(TrustInstallationIssuer());
  UserViewWindow window(EngineList(&IEngineUser::GetUsers));
  ASSERT_TRUE(WaitUntil([&] { return window.frame->IsShownOnScreen(); }));
  CPropertySheetUserAdministration* sheet = window.view->GetSheet();
  ASSERT_TRUE(sheet);
  const UINT commands[] = {kelo::views::ID_FILE_SAVE_AS_PDF, kelo::views::ID_FILE_PRINT,
                           kelo::views::ID_FILE_PRINT_DIRECT};
  window.document.SetPreselectedPage(uapGroups);
  ASSERT_TRUE(WaitUntil([&] { return sheet->GetActivePage() && sheet->GetActivePage()->GetKind() == uapGroups; }));
  for (UINT command : commands) EXPECT_EQ(window.view->GetCommandState(command), false) << command;
  window.document.SetPreselectedPage(uapUsers);
  ASSERT_TRUE(WaitUntil([&] { return sheet->GetActivePage() && sheet->GetActivePage()->GetKind() == uapUsers; }));
  for (UINT command : commands) EXPECT_EQ(window.view->GetCommandState(command), true) << command;
  EXPECT_EQ(window.view->GetCommandState(kelo::views::ID_FILE_PRINT_PREVIEW), false);
  auto* users = dynamic_cast<kelo::dialogs::CPropertyPageUserAdministrationUsers*>(sheet->GetActivePage());
  ASSERT_TRUE(users);
  // The grid takes the focus with the page and focuses its first row, a
  // row of the first user: that user's sheet is the one saved.
  ASSERT_TRUE(WaitUntil([&] { return users->GetFocusedUser().IsValid(); }));
  ASSERT_TRUE(window.view->OnCommand(kelo::views::ID_FILE_SAVE_AS_PDF));
  ASSERT_EQ(dialogs_.export_dialogs.size(), 1u);
  const CKeloProperty name = user_.GetProperty(CKeloStoreUser::LAST_NAME, sofNoCreate);
  ASSERT_TRUE(name.IsValid());
  ASSERT_EQ(users->GetView()->SetFocusedItem(CComVariant(static_cast<IDispatch*>(name.GetInterface())), VARIANT_FALSE),
            S_OK);
  ASSERT_EQ(users->GetFocusedUser().GetPath(), user_.GetPath());
  ASSERT_TRUE(window.view->OnCommand(kelo::views::ID_FILE_SAVE_AS_PDF));
  ASSERT_EQ(dialogs_.export_dialogs.size(), 2u);
  for (const auto& dialog : dialogs_.export_dialogs) EXPECT_EQ(dialog.mode, kelo::app::CExportPdfStorage::kModeUser);
}

}  // namespace
