// The user administration tests' fixtures, shared by the tests of the sheet
// and its pages and by those of the user administration view: the real user
// and security engines on a temporary profile with the real property view,
// a company whose certificate the test authority issued, John Doe (with a
// key) and Carl Dorn (without); Administrator logs John in as an
// administrator and audits everything.
#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/frame.h>

#include <cstdlib>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "frame/app/kelo_app.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/dialogs/devices/property_sheet_settings.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/tests/signing_people.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/property_page_selection.h"
#include "frame/dialogs/users/dialog_user_print.h"
#include "frame/dialogs/users/property_page_stock_company.h"
#include "frame/dialogs/users/property_page_stock_groups.h"
#include "frame/dialogs/users/property_page_stock_record.h"
#include "frame/dialogs/users/property_page_stock_user.h"
#include "frame/dialogs/users/property_page_stock_users.h"
#include "frame/dialogs/users/property_page_user_administration_base.h"
#include "frame/dialogs/users/property_page_user_administration_users.h"
#include "frame/dialogs/users/property_sheet_user_administration.h"
#include "frame/dialogs/users/user_administration_texts.h"
#include "frame/dialogs/users/wizard_company.h"
#include "frame/dialogs/users/wizard_users.h"
#include "platform/registry/registry.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_users.h"

namespace kelo::dialogs::users_test {

namespace fs = std::filesystem;

using namespace kelo::dialogs;
using kelo::app::CKeloApp;
using kelo::dialogs::test::kCompanyPassword;
using kelo::dialogs::test::Keys;
using kelo::dialogs::test::kUserPassword;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;


using AnsweringBoxes = kelo::ui::testing::CAnsweringDialogs;

inline void RegisterPlugin(const char* module) {
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string command = (bin / "kelo_regsvr").string() + " '" + (bin / module).string() + "' >/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
}

inline std::string Text(UINT id) { return LoadUserAdministrationText(id).str(); }

// Answers the next offer to print users' data sheets from inside its modal
// loop with Cancel, once it is up; the names it listed go to `listed`.
inline void CancelNextPrintOffer(std::vector<std::string>& listed) {
  wxTheApp->CallAfter([&listed] {
    CDialogUserPrint* offer = nullptr;
    WaitUntil([&] {
      for (wxWindow* window : wxTopLevelWindows)
        if (auto* found = dynamic_cast<CDialogUserPrint*>(window); found && found->IsShownOnScreen()) offer = found;
      return offer != nullptr;
    });
    if (!offer) return;
    Settle();
    wxCheckListBox* list = offer->GetList();
    for (unsigned int item = 0; list && item < list->GetCount(); ++item)
      listed.push_back(list->GetString(item).utf8_string());
    wxCommandEvent cancel(wxEVT_BUTTON, IDCANCEL);
    cancel.SetEventObject(offer->GetControl(IDCANCEL));
    offer->GetControl(IDCANCEL)->GetEventHandler()->ProcessEvent(cancel);
  });
}

class UserAdministration : public kelo::dialogs::test::SigningPeopleTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SigningPeopleTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(RegisterPlugin("storage_generic.so"));
    ASSERT_NO_FATAL_FAILURE(RegisterPlugin("view_property.so"));
    ASSERT_NO_FATAL_FAILURE(MakeCarl());
    ASSERT_EQ(users_->Commit(), S_OK);
    AttachEngines();
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    kelo::ui::SetDialogProvider(&boxes_);
    view_ = new wxFrame(nullptr, wxID_ANY, "Users", wxDefaultPosition, wxSize(720, 480));
  }
  void TearDown() override {
    if (view_) view_->Destroy();
    Settle();
    kelo::ui::SetDialogProvider(nullptr);
    app_.ShutdownUserSession();
    app_.SetEngineHost(nullptr);
    SigningPeopleTest::TearDown();
  }

  void AttachEngines() {
    engines_ = MakeComObject<kelo::app::testing::FakeEngineHost>();
    engines_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    engines_->Add(kelo::engines::kProgIdEngineSecurity, static_cast<kelo::security::IEngineSecurity*>(engine_.Get()));
    engines_->Add(kelo::engines::kProgIdEngineProtocol, protocol_.Get());
    app_.SetEngineHost(engines_.Get());
  }

  void MakeCarl() {
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->CreateUser(&made), S_OK);
    kelo::store::CKeloStoreUser user{kelo::corelib::CKeloStorage(made.Get())};
    user.SetPropertyText(kelo::store::CKeloStoreUser::LAST_NAME, "Dorn", false);
    user.SetPropertyText(kelo::store::CKeloStoreUser::FIRST_NAME, "Carl", false);
    ASSERT_TRUE(user.SetMustChangePassword(false, false));
    CComVariant result, hint;
    ASSERT_EQ(users_->Validate(made.Get(), &result, &hint), S_OK);
    carl_ = user.GetStorage();
  }

  // Every use of the user administration's rights goes to the audit trail;
  // a session made afterwards answers so.
  void AuditEverything() {
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->GetAudits(&made), S_OK);
    const kelo::corelib::CKeloStorage audits(made.Get());
    for (LPCSTR object : {kelo::store::CKeloStoreObjectCompany::GetStorageName(), kelo::store::CKeloStoreObjectUser::GetStorageName(),
                          kelo::store::CKeloStoreObjectGroup::GetStorageName(), kelo::store::CKeloStoreObjectAudit::GetStorageName(),
                          kelo::store::CKeloStoreObjectUserSettings::GetStorageName()}) {
      const kelo::corelib::CKeloStorage entry = audits.GetStorage(object, kelo::storage::sofNone);
      ASSERT_TRUE(entry.IsValid()) << object;
      for (ULONG right = 4; right <= 6; ++right) {
        kelo::corelib::CKeloProperty property = entry.GetProperty(right, kelo::storage::sofNoCreate);
        if (property.IsValid()) property.SetValueULong(1, false, false);
      }
    }
    ASSERT_EQ(users_->Commit(), S_OK);
  }

  // John Doe logs in with his password.
  void LogInJohn() {
    dialogs_.login_ok = true;
    dialogs_.login_user = user_.GetDispatch();
    host_->answers = {kUserPassword};
    ASSERT_TRUE(app_.Login());
    ASSERT_STREQ(app_.GetUserNameA(), "Doe, John");
  }

  // The test authority is the installation's issuer of company certificates.
  static void TrustInstallationIssuer() {
    const CString authority = Keys().authority.GetProperty(0).c_str();
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Quorvane\\Kelo\\Certificates", 0, nullptr, 0,
                              KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, "Serial", 0, REG_SZ, reinterpret_cast<const BYTE*>(authority.GetString()),
                             authority.GetLength() + 1),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  // Whether the security engine opens John's key with the password.
  bool Opens(const std::string& password) {
    host_->answers = {password};
    CComPtr<IDispatch> session;
    return SUCCEEDED(engine_->GetSession(company_.GetDispatch(), user_.GetDispatch(), &session)) && session;
  }

  CPropertySheetUserAdministration* OpenSheet() {
    auto* sheet = new CPropertySheetUserAdministration(view_, UserAdministrationServices{AuditServices{app_.Engines(), app_}, app_.Window(), app_});
    sheet->UpdatePages();
    view_->Show();
    EXPECT_TRUE(WaitUntil([&] { return view_->IsShownOnScreen(); }));
    Settle();
    return sheet;
  }
  // The view goes and its sheet with it.
  void CloseView() {
    view_->Destroy();
    view_ = nullptr;
    Settle();
  }

  std::vector<ULONG> AuditedRights(LPCSTR object) const {
    std::vector<ULONG> rights;
    for (const kelo::app::testing::AuditEntry& entry : protocol_->entries)
      if (entry.object == object) rights.push_back(entry.right);
    return rights;
  }

  static std::string NameOf(const CComVariant& value) {
    return value.vt == VT_DISPATCH ? kelo::store::CKeloStoreUser(kelo::corelib::CKeloStorage(value.pdispVal)).GetFullName(true).str() : "";
  }

  // Made before SetUp runs, so the engines find this profile's registry.
  kelo::app::testing::TemporaryProfile profile_;
  CComPtr<kelo::app::testing::FakeEngineHost> engines_;
  CComPtr<kelo::app::testing::FakeProtocolEngine> protocol_ = MakeComObject<kelo::app::testing::FakeProtocolEngine>();
  kelo::app::testing::FakeCommandBus bus_;
  kelo::app::testing::FakeDialogs dialogs_;
  AnsweringBoxes boxes_;
  CKeloApp app_;
  wxFrame* view_ = nullptr;
  kelo::corelib::CKeloStorage carl_;
};

inline constexpr UINT kAllPages[] = {uapCompany, uapUsers, uapGroups, uapAudit, uapSettings};


// John Doe administers: he is in the administrators' group, and every use
// of the administration's rights is audited.
class Administrator : public UserAdministration {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UserAdministration::SetUp());
    ASSERT_NO_FATAL_FAILURE(AuditEverything());
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->GetGroups(&made), S_OK);
    kelo::store::CKeloStoreGroups groups{kelo::corelib::CKeloStorage(made.Get())};
    for (auto group = groups.GetFirst(); group; group = groups.GetNext())
      if (group->GetType() == kelo::store::GROUP_TYPE_ADMINISTRATORS) administrators_ = group->GetGroupName();
    ASSERT_FALSE(administrators_.IsEmpty());
    // Every user is in a group, as the view requires.
    for (const kelo::corelib::CKeloStorage& person : {user_, carl_}) {
      ASSERT_TRUE(kelo::store::CKeloStoreUser(person).SetPropertyText(kelo::store::CKeloStoreUser::GROUP, administrators_, false));
      CComVariant result, hint;
      ASSERT_EQ(users_->Validate(person.GetDispatch(), &result, &hint), S_OK);
    }
    ASSERT_EQ(users_->Commit(), S_OK);
    ASSERT_NO_FATAL_FAILURE(LogInJohn());
  }

  static CString TextOf(const kelo::corelib::CKeloStorage& storage, ULONG id) {
    const kelo::corelib::CKeloProperty property = storage.GetProperty(id, kelo::storage::sofNoCreate);
    CComVariant value = property.IsValid() ? property.GetValue() : CComVariant();
    return value.vt == VT_BSTR ? CString(value.bstrVal) : CString();
  }
  // The entry of the list whose property `id` is empty, made by the page.
  static kelo::corelib::CKeloStorage Unnamed(const kelo::corelib::CKeloStorage& list, ULONG id) {
    kelo::corelib::CKeloStorageEnumerator children(list.GetStorageEnumerator());
    for (kelo::corelib::CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
      if (TextOf(child, id).IsEmpty()) return child;
    return kelo::corelib::CKeloStorage();
  }
  kelo::corelib::CKeloStorage EngineList(HRESULT (kelo::user::IEngineUser::*get)(IDispatch**)) {
    CComPtr<IDispatch> made;
    EXPECT_EQ((users_.Get()->*get)(&made), S_OK);
    return kelo::corelib::CKeloStorage(made.Get());
  }
  static kelo::corelib::CKeloStorage FindUser(const kelo::corelib::CKeloStorage& list, const char* full_name) {
    kelo::corelib::CKeloStorageEnumerator children(list.GetStorageEnumerator());
    for (kelo::corelib::CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
      if (kelo::store::CKeloStoreUser(child).GetFullName(true) == full_name) return child;
    return kelo::corelib::CKeloStorage();
  }

  CString administrators_;
};

}  // namespace kelo::dialogs::users_test
