// The user administration sheet over the real user and security engines on
// a temporary profile, with the real property view (the fixtures in
// testing/user_administration_fixture.h). Each page writes a screenshot
// into the build tree.
#include "engines/security/security_ids.h"
#include "engines/security/security_texts.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/storage_texts.h"
#include "frame/app/wrappers/engine_security.h"
#include "frame/dialogs/users/testing/user_administration_fixture.h"
#include "platform/ui/testing/certificate_viewer_check.h"
#include "platform/ui/testing/user_input.h"
#include "frame/dialogs/property_page_prop_view.h"
#include "platform/sys/testing/run_command.h"

#include <wx/textctrl.h>

#include <optional>

using kelo::store::CKeloStoreObjectAudit;
using kelo::store::CKeloStoreObjectCompany;
using kelo::store::CKeloStoreObjectUserSettings;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreObject;
using kelo::store::CKeloStoreObjectGroup;
using kelo::store::CKeloStoreObjectUser;
using kelo::store::CKeloStorePermissions;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

using namespace kelo::dialogs::users_test;

namespace {

using kelo::corelib::CManagedObjectPtr;

TEST_F(UserAdministration, ACertificateFromTheIssuerShowsAllFivePagesInTheirOrderAndTheCommandsGoRound) {
  CPropertySheetUserAdministration* sheet = OpenSheet();
  ASSERT_EQ(sheet->GetPageCount(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    auto* page = dynamic_cast<CPropertyPageUserAdministrationBase*>(sheet->GetPage(i));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetKind(), kAllPages[i]);
    EXPECT_EQ(sheet->GetPageOfKind(kAllPages[i]), page);
    EXPECT_FALSE(page->GetTitle().IsEmpty());
    EXPECT_TRUE(page->GetView()) << i;
  }
  sheet->AddPages(uapUsers | uapGroups | uapAudit | uapSettings);
  EXPECT_EQ(sheet->GetPageCount(), 5u);

  // Nobody is logged in: the first change of page saves nothing anyway.
  EXPECT_EQ(sheet->GetSelection(), 0);
  EXPECT_TRUE(sheet->RunCommand(32803));
  EXPECT_EQ(sheet->GetSelection(), 4);
  EXPECT_TRUE(sheet->RunCommand(32802));
  EXPECT_EQ(sheet->GetSelection(), 0);
  sheet->SelectPageByType(uapGroups);
  EXPECT_EQ(sheet->GetSelection(), 2);
  sheet->SelectPageByType(77);
  EXPECT_EQ(sheet->GetSelection(), 2);
  EXPECT_FALSE(sheet->RunCommand(12345));

  const char* names[] = {"company", "users", "groups", "audit", "settings"};
  for (size_t i = 0; i < 5; ++i) {
    sheet->SelectPageByType(kAllPages[i]);
    Settle();
    EXPECT_TRUE(Screenshot(view_, std::string("user-administration-") + names[i])) << names[i];
  }
  CloseView();
  EXPECT_EQ(bus_.Posted(), (std::vector<UINT>{kelo::app::ID_CMD_LOAD_USER_SETTINGS, kelo::app::ID_FILE_LOGOUT}));
}

TEST_F(UserAdministration, ACompanyWithoutCertificateHasTheCompanyPageAlone) {
  CKeloStoreCompany company(company_);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(false, false);
  ASSERT_TRUE(room);
  ASSERT_TRUE(company_.RemoveStorage(room->GetStorage()));
  CPropertySheetUserAdministration* sheet = OpenSheet();
  EXPECT_EQ(sheet->GetPageCount(), 1u);
  EXPECT_EQ(sheet->GetPageOfKind(uapUsers), nullptr);
  EXPECT_TRUE(sheet->RunCommand(32802));
  EXPECT_EQ(sheet->GetSelection(), 0);
}

TEST_F(UserAdministration, WithoutTheRightEveryPageIsReadOnlyOffersTheEditRequestAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(AuditEverything());
  CPropertySheetUserAdministration* sheet = OpenSheet();
  ASSERT_EQ(sheet->GetPageCount(), 5u);
  for (UINT kind : kAllPages) {
    sheet->SelectPageByType(kind);
    CPropertyPageUserAdministrationBase* page = sheet->GetPageOfKind(kind);
    EXPECT_TRUE(page->IsReadOnly()) << kind;
    EXPECT_FALSE(page->HasSnapshot()) << kind;
    EXPECT_TRUE(sheet->IsCommandEnabled(ID_CMD_REQUEST_EDIT)) << kind;
    EXPECT_FALSE(sheet->IsCommandEnabled(ID_FILE_SAVE)) << kind;
    EXPECT_TRUE(page->SaveChanges(false)) << kind;
  }
  // The edit request offers a log-in; refused, the page stays read-only.
  dialogs_.login_ok = false;
  EXPECT_TRUE(sheet->RunCommand(ID_CMD_REQUEST_EDIT));
  EXPECT_EQ(dialogs_.logins, 1);
  EXPECT_TRUE(sheet->GetActivePage()->IsReadOnly());

  // The maintenance flag offers the renewal, but nobody may renew.
  app_.SetMaintenanceFlags(kMaintenanceRenewal);
  sheet->SelectPageByType(uapUsers);
  EXPECT_TRUE(sheet->IsCommandEnabled(ID_CMD_CERTIFICATE_RENEW));
  sheet->SelectPageByType(uapCompany);
  EXPECT_TRUE(sheet->IsCommandEnabled(ID_CMD_CERTIFICATE_RENEW));
  EXPECT_TRUE(sheet->RunCommand(ID_CMD_CERTIFICATE_RENEW));
  EXPECT_EQ(host_->forms, 0);
  EXPECT_TRUE(boxes_.texts.empty());
  CloseView();
  EXPECT_TRUE(protocol_->entries.empty());
  // Nor may nobody run the wizards.
  kelo::app::CCollectionRightsNeeded users_wizard, company_wizard;
  CWizardUsers::AddRightsNeeded(users_wizard);
  CWizardCompany::AddRightsNeeded(company_wizard);
  EXPECT_FALSE(users_wizard.IsGranted());
  EXPECT_FALSE(company_wizard.IsGranted());
}

}  // namespace
namespace {

using kelo::user::IEngineUser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

TEST_F(Administrator, TwoUsersInTwoGroupsAndTheirRightsAreAuditedOnceAndSurviveARestart) {
  CPropertySheetUserAdministration* sheet = OpenSheet();
  ASSERT_EQ(sheet->GetPageCount(), 5u);
  for (UINT kind : kAllPages) {
    EXPECT_FALSE(sheet->GetPageOfKind(kind)->IsReadOnly()) << kind;
    EXPECT_TRUE(sheet->GetPageOfKind(kind)->HasSnapshot()) << kind;
  }

  // A group for the sterile supply, whose members may add users.
  sheet->SelectPageByType(uapGroups);
  ASSERT_TRUE(sheet->IsCommandEnabled(ID_CMD_GROUP_NEW));
  ASSERT_TRUE(sheet->RunCommand(ID_CMD_GROUP_NEW));
  auto group = std::make_unique<CKeloStoreGroup>(Unnamed(EngineList(&IEngineUser::GetGroups), CKeloStoreGroup::NAME));
  ASSERT_TRUE(group->HasNode());
  ASSERT_TRUE(group->SetGroupName("Sterile Supply", false));
  CManagedObjectPtr<CKeloStorePermissions> permissions = group->GetPermissions(true, false, group->GetType());
  ASSERT_TRUE(permissions);
  CManagedObjectPtr<CKeloStoreObject> users_object = permissions->GetObject(
      CKeloStoreObjectUser::GetStorageName(), kelo::store::PermissionGroupKind(group->GetType()));
  ASSERT_TRUE(users_object);
  ASSERT_TRUE(users_object->GetStorage().GetProperty(CKeloStoreObjectUser::ADD).SetValueULong(1, false, false));
  EXPECT_TRUE(sheet->GetActivePage()->SaveChanges(false));
  EXPECT_EQ(AuditedRights(CKeloStoreObjectGroup::GetStorageName()), (std::vector<ULONG>{4}));

  // Two users, one in each group, and Carl gets a title.
  sheet->SelectPageByType(uapUsers);
  ASSERT_EQ(sheet->GetSelection(), 1);
  const std::pair<const char*, CString> made[] = {{"Alder", "Sterile Supply"}, {"Birch", administrators_}};
  for (const auto& [last_name, group_name] : made) {
    ASSERT_TRUE(sheet->IsCommandEnabled(ID_CMD_USER_NEW));
    ASSERT_TRUE(sheet->RunCommand(ID_CMD_USER_NEW));
    CKeloStoreUser user(Unnamed(EngineList(&IEngineUser::GetUsers), CKeloStoreUser::LAST_NAME));
    ASSERT_TRUE(user.HasNode());
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, last_name, true);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "Ann", true);
    user.SetPropertyText(CKeloStoreUser::GROUP, group_name, true);
  }
  CKeloStoreUser(carl_).SetPropertyText(CKeloStoreUser::TITLE, "Dr.", true);
  ASSERT_TRUE(sheet->IsCommandEnabled(ID_FILE_SAVE));
  EXPECT_TRUE(sheet->RunCommand(ID_FILE_SAVE));
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  EXPECT_TRUE(Screenshot(view_, "user-administration-users-added"));
  CloseView();

  // Added, added, changed: in the order of the users' storage names; John,
  // unchanged, writes nothing, nor do the unchanged single pages.
  std::vector<std::pair<std::string, ULONG>> users_entries;
  std::vector<std::string> storage_names;
  for (const kelo::app::testing::AuditEntry& entry : protocol_->entries) {
    if (entry.object != CKeloStoreObjectUser::GetStorageName()) continue;
    users_entries.emplace_back(NameOf(entry.new_value), entry.right);
    storage_names.push_back(CKeloStorage(entry.new_value.pdispVal).GetName().str());
    EXPECT_EQ(entry.old_value.vt == VT_DISPATCH, entry.right == 5) << NameOf(entry.new_value);
  }
  std::sort(users_entries.begin(), users_entries.end());
  EXPECT_EQ(users_entries, (std::vector<std::pair<std::string, ULONG>>{
                               {"Alder, Ann", 4}, {"Birch, Ann", 4}, {"Dorn, Carl", 5}}));
  EXPECT_TRUE(std::is_sorted(storage_names.begin(), storage_names.end()));
  EXPECT_EQ(AuditedRights(CKeloStoreObjectGroup::GetStorageName()), (std::vector<ULONG>{4}));
  for (LPCSTR object : {CKeloStoreObjectCompany::GetStorageName(), CKeloStoreObjectAudit::GetStorageName(),
                        CKeloStoreObjectUserSettings::GetStorageName()})
    EXPECT_TRUE(AuditedRights(object).empty()) << object;
  // The entries hold storages of the user file, which must go before it closes.
  protocol_->entries.clear();

  // A restart: the engine opens the file again.
  group.reset();
  users_object = nullptr;
  permissions = nullptr;
  carl_ = CKeloStorage();
  company_ = CKeloStorage();
  user_ = CKeloStorage();
  dialogs_.login_user.Release();
  app_.ShutdownUserSession();
  ASSERT_EQ(users_->Close(), S_OK);
  ASSERT_EQ(users_->Open(CComVariant(path_.c_str())), S_OK);
  const CKeloStorage users = EngineList(&IEngineUser::GetUsers);
  EXPECT_EQ(CKeloStoreUser(FindUser(users, "Alder, Ann")).GetGroupName(), "Sterile Supply");
  EXPECT_EQ(CKeloStoreUser(FindUser(users, "Birch, Ann")).GetGroupName(), administrators_);
  EXPECT_EQ(TextOf(FindUser(users, "Dorn, Carl"), CKeloStoreUser::TITLE), "Dr.");
  CKeloStoreGroups groups{EngineList(&IEngineUser::GetGroups)};
  bool found = false;
  for (auto kept = groups.GetFirst(); kept; kept = groups.GetNext()) {
    if (kept->GetGroupName() != "Sterile Supply") continue;
    found = true;
    CManagedObjectPtr<CKeloStorePermissions> rights = kept->GetPermissions(false, false, kept->GetType());
    ASSERT_TRUE(rights);
    CManagedObjectPtr<CKeloStoreObject> object =
        rights->GetObject(CKeloStoreObjectUser::GetStorageName(), kelo::store::PermissionGroupKind(kept->GetType()));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetRight(CKeloStoreObjectUser::ADD), 1u);
  }
  EXPECT_TRUE(found);
}

}  // namespace
namespace {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

void Focus(CPropertyPageUserAdministrationBase* page, const CKeloStorage& entry, ULONG id) {
  const CKeloProperty property = entry.GetProperty(id, sofNoCreate);
  ASSERT_TRUE(property.IsValid());
  ASSERT_EQ(page->GetView()->SetFocusedItem(CComVariant(static_cast<IDispatch*>(property.GetInterface())),
                                            VARIANT_FALSE),
            S_OK);
}

TEST_F(Administrator, APasswordChangeAndTheRenewalsOfBothCertificatesAreReportedAndAudited) {
  ASSERT_NO_FATAL_FAILURE(TrustInstallationIssuer());
  app_.SetMaintenanceFlags(kMaintenanceRenewal);
  // The company's record is complete, as the view requires.
  CKeloStoreCompany company(company_);
  const std::pair<ULONG, const char*> address[] = {{5, "Rue 1"}, {6, "1000"}, {7, "Lausanne"}};
  for (const auto& [id, text] : address) ASSERT_TRUE(company.SetPropertyText(id, text, false)) << id;
  ASSERT_TRUE(company.SetPropertyNumber(CKeloStoreCompany::COUNTRY, 1, false));
  for (ULONG id = 4; id <= 10; ++id) {
    const CKeloProperty property = company_.GetProperty(id, sofNoCreate);
    EXPECT_TRUE(!property.IsValid() || property.IsSatisfied()) << id;
  }

  CPropertySheetUserAdministration* sheet = OpenSheet();
  sheet->SelectPageByType(uapUsers);
  auto* users = dynamic_cast<CPropertyPageUserAdministrationUsers*>(sheet->GetActivePage());
  ASSERT_NE(users, nullptr);
  ASSERT_NO_FATAL_FAILURE(Focus(users, user_, CKeloStoreUser::LAST_NAME));
  ASSERT_TRUE(sheet->IsCommandEnabled(ID_CMD_CHANGE_PASSWORD));
  EXPECT_TRUE(sheet->IsCommandEnabled(ID_CMD_USER_DELETE));

  // The engine asks for the old password and the new one twice.
  const std::string changed = "Doe-John-2027!";
  host_->forms = 0;
  host_->answers = {kUserPassword};
  host_->new_password = changed;
  host_->repetition = changed;
  ASSERT_TRUE(sheet->RunCommand(ID_CMD_CHANGE_PASSWORD));
  EXPECT_GE(host_->forms, 1);
  ASSERT_EQ(boxes_.texts.size(), 1u);
  EXPECT_EQ(boxes_.texts[0], Text(kTextPasswordChanged));
  EXPECT_TRUE(Opens(changed));

  // The user's certificate is renewed under the company, whose password
  // opens its key; the maintenance flag offers it, John's right allows it.
  ASSERT_TRUE(sheet->IsCommandEnabled(ID_CMD_CERTIFICATE_RENEW));
  host_->answers = {kCompanyPassword};
  ASSERT_TRUE(sheet->RunCommand(ID_CMD_CERTIFICATE_RENEW));
  ASSERT_EQ(boxes_.texts.size(), 2u);
  EXPECT_EQ(boxes_.texts[1], Text(kTextRenewed));
  EXPECT_TRUE(Opens(changed));

  // The company's certificate is renewed under the installation's issuer.
  sheet->SelectPageByType(uapCompany);
  ASSERT_EQ(sheet->GetSelection(), 0);
  ASSERT_TRUE(sheet->IsCommandEnabled(ID_CMD_CERTIFICATE_RENEW));
  ASSERT_TRUE(sheet->RunCommand(ID_CMD_CERTIFICATE_RENEW));
  ASSERT_EQ(boxes_.texts.size(), 3u);
  EXPECT_EQ(boxes_.texts[2], Text(kTextRenewed));
  // Each reports success, so none warns.
  EXPECT_EQ(boxes_.icons, std::vector<UINT>(3, kelo::ui::MB_ICONINFORMATION));
  CloseView();

  std::vector<std::pair<std::string, ULONG>> users_entries;
  for (const kelo::app::testing::AuditEntry& entry : protocol_->entries)
    if (entry.object == CKeloStoreObjectUser::GetStorageName())
      users_entries.emplace_back(NameOf(entry.new_value), entry.right);
  EXPECT_EQ(users_entries, (std::vector<std::pair<std::string, ULONG>>{{"Doe, John", 5}}));
  EXPECT_EQ(AuditedRights(CKeloStoreObjectCompany::GetStorageName()), (std::vector<ULONG>{5}));
  EXPECT_TRUE(AuditedRights(CKeloStoreObjectGroup::GetStorageName()).empty());
}

// Whether the page's view shows the user's "Change password" ticked; none
// when it shows no such row.
std::optional<bool> ShownPasswordFlag(CPropertyPageUserAdministrationBase* page, const CKeloStorage& user) {
  const CKeloProperty flag = user.GetProperty(CKeloStoreUser::MUST_CHANGE_PASSWORD, sofNoCreate);
  CComVariant shown;
  if (!flag.IsValid() || FAILED(page->GetView()->GetValue(CComVariant(),
                                                          CComVariant(static_cast<IDispatch*>(flag.GetInterface())),
                                                          CComVariant(), &shown)) ||
      FAILED(shown.ChangeType(VT_BOOL)))
    return std::nullopt;
  return shown.boolVal != VARIANT_FALSE;
}

// The security engine clears a user's "Change password" when the password
// is changed, at the first log-in the page's edit request offers as by the
// page's own command; the users page shows it cleared at once, and so
// never writes the old tick back when its rows take the focus.
TEST_F(Administrator, TheUsersPageShowsChangePasswordClearedAsSoonAsThePasswordIsChanged) {
  const auto flag_user = [&](bool must) {
    ASSERT_TRUE(CKeloStoreUser(user_).SetMustChangePassword(must, true));
    ASSERT_EQ(users_->Commit(), S_OK);
  };
  app_.OnFileLogout();
  ASSERT_NO_FATAL_FAILURE(flag_user(true));
  CPropertySheetUserAdministration* sheet = OpenSheet();
  sheet->SelectPageByType(uapUsers);
  CPropertyPageUserAdministrationBase* users = sheet->GetActivePage();
  ASSERT_TRUE(users && users->IsReadOnly());
  ASSERT_EQ(ShownPasswordFlag(users, user_), true);

  // His first log-in asks him for a new password, in forms whose dialogs
  // run what waits while they are open.
  host_->while_asked = [] { Settle(); };
  const std::string changed = "Doe-John-2027!";
  dialogs_.login_ok = true;
  dialogs_.login_user = user_.GetDispatch();
  dialogs_.password_change_ok = true;
  host_->forms = 0;
  host_->answers = {kUserPassword, changed};
  host_->new_password = changed;
  host_->repetition = changed;
  ASSERT_TRUE(sheet->RunCommand(ID_CMD_REQUEST_EDIT));
  ASSERT_STREQ(app_.GetUserNameA(), "Doe, John");
  EXPECT_FALSE(CKeloStoreUser(user_).MustChangePassword());
  EXPECT_TRUE(WaitUntil([&] { return ShownPasswordFlag(users, user_) == false; })) << "after the log-in";

  // Ticked again, the page's own command changes the password.
  ASSERT_NO_FATAL_FAILURE(flag_user(true));
  ASSERT_TRUE(WaitUntil([&] { return ShownPasswordFlag(users, user_) == true; }));
  ASSERT_NO_FATAL_FAILURE(Focus(users, user_, CKeloStoreUser::LAST_NAME));
  host_->forms = 0;
  host_->answers = {changed};
  host_->new_password = host_->repetition = changed + "x";
  ASSERT_TRUE(sheet->RunCommand(ID_CMD_CHANGE_PASSWORD));
  ASSERT_EQ(boxes_.texts.back(), Text(kTextPasswordChanged));
  EXPECT_TRUE(WaitUntil([&] { return ShownPasswordFlag(users, user_) == false; })) << "after the command";
  EXPECT_TRUE(Screenshot(sheet, "user-administration-password-changed"));
}

// "Show certificate" on the company page and on the users page (for the
// focused user) opens the engine's viewer over the administration's window.
TEST_F(Administrator, ShowCertificateOpensTheViewerForTheCompanyAndTheFocusedUser) {
  // The pages offer what the stored states allow, as a validation left them.
  for (const auto& [owner, parent] : {std::pair{company_, CComVariant()}, std::pair{user_, CComVariant(company_.GetDispatch())}}) {
    CComVariant result, hint;
    ASSERT_EQ(engine_->Validate(owner.GetDispatch(), parent, &result, &hint), S_OK);
    ASSERT_EQ(result.ulVal, kelo::security::csValidated);
  }
  CPropertySheetUserAdministration* sheet = OpenSheet();
  const struct {
    const char* name;
    UINT page;
    const kelo::crypto::CCertificate& certificate;
  } cases[] = {
      {"company", uapCompany, Keys().company},
      {"user", uapUsers, Keys().user},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sheet->SelectPageByType(c.page);
    if (c.page == uapUsers) {
      auto* users = dynamic_cast<CPropertyPageUserAdministrationUsers*>(sheet->GetActivePage());
      ASSERT_NE(users, nullptr);
      ASSERT_NO_FATAL_FAILURE(Focus(users, user_, CKeloStoreUser::LAST_NAME));
    }
    ASSERT_TRUE(sheet->IsCommandEnabled(ID_CMD_SHOW_CERTIFICATE));
    const kelo::ui::testing::CViewerReader reader(std::string("user-administration-certificate-") + c.name);
    ASSERT_TRUE(sheet->RunCommand(ID_CMD_SHOW_CERTIFICATE));
    ASSERT_TRUE(reader.Seen().shown);
    EXPECT_EQ(reader.Seen().fields.at("serial_number"),
              c.certificate.GetSerialText(kelo::crypto::CCertificate::kSerialReversed, 1));
    EXPECT_EQ(reader.Seen().owner, view_);
  }
  CloseView();
}

// The view of the window tests, which finds its entries invalid when told
// so, stands in for the property view.
TEST_F(Administrator, InvalidEntriesAreNeverSavedOkKeepsThePageAndCancelDropsThem) {
  ASSERT_NO_FATAL_FAILURE(RegisterPlugin("dialogs_test_views.so"));
  CPropertySheetUserAdministration* sheet = OpenSheet();
  sheet->SelectPageByType(uapUsers);
  ASSERT_EQ(sheet->GetActivePage()->GetKind(), uapUsers);
  // Carl's group is cleared in the view, which marks it invalid.
  ASSERT_TRUE(carl_.GetProperty(CKeloStoreUser::GROUP, sofNoCreate).SetValue(CComVariant(), false, true));
  ASSERT_FALSE(carl_.GetProperty(CKeloStoreUser::GROUP, sofNoCreate).IsSatisfied());
  ASSERT_EQ(sheet->GetActivePage()->GetView()->put_Valid(FALSE), S_OK);

  // Saved by its command the box has OK alone, and the page stays.
  EXPECT_TRUE(sheet->RunCommand(ID_FILE_SAVE));
  ASSERT_EQ(boxes_.texts.size(), 1u);
  EXPECT_EQ(boxes_.texts[0], Text(kTextInvalidEntries));
  EXPECT_EQ(boxes_.types[0], kelo::ui::MB_OK);
  // Leaving the page asks OK or Cancel: OK stays.
  boxes_.answers = {kelo::ui::IDOK};
  EXPECT_TRUE(sheet->RunCommand(32802));
  EXPECT_EQ(sheet->GetSelection(), 1);
  ASSERT_EQ(boxes_.types.size(), 2u);
  EXPECT_EQ(boxes_.types[1], kelo::ui::MB_OKCANCEL);
  // Closing the document asks every page; the users page refuses.
  boxes_.answers = {kelo::ui::IDOK};
  EXPECT_FALSE(sheet->SavePages());
  ASSERT_EQ(boxes_.types.size(), 3u);
  // Cancel leaves without saving: Carl keeps the group he had.
  boxes_.answers = {kelo::ui::IDCANCEL};
  EXPECT_TRUE(sheet->RunCommand(32802));
  EXPECT_EQ(sheet->GetSelection(), 2);
  EXPECT_EQ(CKeloStoreUser(carl_).GetGroupName(), administrators_);
  EXPECT_TRUE(carl_.GetProperty(CKeloStoreUser::GROUP, sofNoCreate).IsSatisfied());
  CloseView();
  EXPECT_TRUE(AuditedRights(CKeloStoreObjectUser::GetStorageName()).empty());
}

}  // namespace
namespace {

using kelo::corelib::CKeloStorage;

TEST_F(Administrator, ADeletedGroupAndADeletedUserAreEachAuditedOnceWithTheirFormerContent) {
  // A group of the file that nobody is in.
  CKeloStorage night;
  {
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->CreateGroup(&made), S_OK);
    night = CKeloStorage(made.Get());
    ASSERT_TRUE(CKeloStoreGroup(night).SetGroupName("Night Shift", false));
    CComVariant result, hint;
    ASSERT_EQ(users_->Validate(made.Get(), &result, &hint), S_OK);
    ASSERT_EQ(users_->Commit(), S_OK);
  }
  CPropertySheetUserAdministration* sheet = OpenSheet();

  sheet->SelectPageByType(uapGroups);
  ASSERT_NO_FATAL_FAILURE(Focus(sheet->GetActivePage(), night, CKeloStoreGroup::NAME));
  ASSERT_TRUE(sheet->IsCommandEnabled(ID_CMD_GROUP_DELETE));
  ASSERT_TRUE(sheet->RunCommand(ID_CMD_GROUP_DELETE));
  night = CKeloStorage();

  sheet->SelectPageByType(uapUsers);
  ASSERT_EQ(sheet->GetSelection(), 1);
  ASSERT_NO_FATAL_FAILURE(Focus(sheet->GetActivePage(), carl_, CKeloStoreUser::LAST_NAME));
  ASSERT_TRUE(sheet->IsCommandEnabled(ID_CMD_USER_DELETE));
  ASSERT_TRUE(sheet->RunCommand(ID_CMD_USER_DELETE));
  carl_ = CKeloStorage();
  CloseView();

  std::vector<std::string> deleted;
  for (const kelo::app::testing::AuditEntry& entry : protocol_->entries) {
    if (entry.object != CKeloStoreObjectUser::GetStorageName() && entry.object != CKeloStoreObjectGroup::GetStorageName())
      continue;
    EXPECT_EQ(entry.right, 6u) << entry.object;
    EXPECT_EQ(entry.new_value.vt, VT_EMPTY) << entry.object;
    const CKeloStorage former(entry.old_value);
    deleted.push_back(entry.object == CKeloStoreObjectUser::GetStorageName()
                          ? CKeloStoreUser(former).GetFullName(true).str()
                          : CKeloStoreGroup(former).GetGroupName().str());
  }
  EXPECT_EQ(deleted, (std::vector<std::string>{"Night Shift", "Dorn, Carl"}));
}

}  // namespace
namespace {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

// A first start: the file holds the company, without certificate or users.
TEST_F(UserAdministration, OnAFirstStartTheCompanyCertificateIsMadeUnderTheCompanyPasswordAndThePagesFollow) {
  CKeloStoreCompany company(company_);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(false, false);
  ASSERT_TRUE(room && company_.RemoveStorage(room->GetStorage()));
  room = nullptr;
  for (CKeloStorage* person : {&user_, &carl_}) {
    ASSERT_EQ(users_->Delete(person->GetDispatch()), S_OK);
    *person = CKeloStorage();
  }
  const std::pair<ULONG, const char*> address[] = {{5, "Rue 1"}, {6, "1000"}, {7, "Lausanne"}};
  for (const auto& [id, text] : address) ASSERT_TRUE(company.SetPropertyText(id, text, false)) << id;
  ASSERT_TRUE(company.SetPropertyNumber(CKeloStoreCompany::COUNTRY, 1, false));
  ASSERT_EQ(users_->Commit(), S_OK);
  ASSERT_NO_FATAL_FAILURE(TrustInstallationIssuer());

  CPropertySheetUserAdministration* sheet = OpenSheet();
  ASSERT_EQ(sheet->GetPageCount(), 1u);
  ASSERT_FALSE(sheet->GetActivePage()->IsReadOnly());
  ASSERT_TRUE(sheet->IsCommandEnabled(ID_CMD_CERTIFICATE_CREATE));
  EXPECT_TRUE(Screenshot(view_, "user-administration-first-start"));

  // The engine asks for the new company password, twice.
  const std::string password = "Fresh-Company-2026";
  host_->forms = 0;
  host_->new_password = password;
  host_->repetition = password;
  ASSERT_TRUE(sheet->RunCommand(ID_CMD_CERTIFICATE_CREATE));
  EXPECT_GE(host_->forms, 1);
  EXPECT_EQ(sheet->GetPageCount(), 5u);
  host_->answers = {password};
  CComPtr<IDispatch> session;
  EXPECT_EQ(engine_->GetSession(company_.GetDispatch(), company_.GetDispatch(), &session), S_OK);
  EXPECT_TRUE(session);
}

}  // namespace
namespace {

using kelo::storage::sofNoCreate;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloStorage;

bool Offers(CPropertySheet* wizard, int button) {
  wxButton* control = wizard->GetButton(button);
  return control && control->IsShown() && control->IsEnabled();
}

bool HoldsStrongRoom(const CKeloStorage& storage) {
  if (!storage.IsValid()) return false;
  if (CKeloStoreStrongRoom::IsKindOf(storage)) return true;
  kelo::corelib::CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    if (HoldsStrongRoom(child)) return true;
  return false;
}

// The users wizard: a user filled in and committed with a certificate, the
// next one cancelled and gone again.
// The users wizard shown on its new-user page; the toolkit's once shown.
void OpenUsersWizard(kelo::app::CKeloApp& app, CWizardUsers*& wizard, CPropertyPageStockUser*& page) {
  wizard = new CWizardUsers(AuditServices{app.Engines(), app});
  ASSERT_TRUE(wizard->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen(); }));
  Settle();
  page = dynamic_cast<CPropertyPageStockUser*>(wizard->GetActivePage());
  ASSERT_NE(page, nullptr);
}

TEST_F(Administrator, TheUsersWizardCommitsAUserWithACertificateAndCancelDeletesTheNextOne) {
  ASSERT_NO_FATAL_FAILURE(TrustInstallationIssuer());
  kelo::app::CCollectionRightsNeeded rights;
  CWizardUsers::AddRightsNeeded(rights);
  EXPECT_EQ(rights.GetCount(), 2u);
  EXPECT_TRUE(rights.IsGranted());
  CWizardUsers* wizard = nullptr;
  CPropertyPageStockUser* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenUsersWizard(app_, wizard, page));
  ASSERT_TRUE(page->IsCreatedHere());
  const CKeloStorage alder = page->GetUser();
  ASSERT_TRUE(alder.IsValid());
  EXPECT_FALSE(Offers(wizard, ID_WIZBACK));
  CKeloStoreUser user(alder);
  user.SetPropertyText(CKeloStoreUser::LAST_NAME, "Alder", true);
  user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "Ann", true);
  user.SetPropertyText(CKeloStoreUser::GROUP, administrators_, true);
  EXPECT_TRUE(Screenshot(wizard, "users-wizard-new-user"));

  // Next makes her certificate under the company (whose password opens its
  // key) with the first password she chooses, and commits her.
  const std::string password = "Ann-Alder-2026!";
  host_->forms = 0;
  host_->answers = {kCompanyPassword};
  host_->new_password = password;
  host_->repetition = password;
  std::vector<std::string> offered;
  CancelNextPrintOffer(offered);
  ASSERT_TRUE(wizard->PressButton(ID_WIZNEXT));
  Settle();
  EXPECT_EQ(offered, std::vector<std::string>{"Alder, Ann"});
  auto* choice = dynamic_cast<CPropertyPageSelectionSingle*>(wizard->GetActivePage());
  ASSERT_NE(choice, nullptr);
  EXPECT_GE(host_->forms, 1);
  EXPECT_TRUE(Offers(wizard, ID_WIZFINISH));
  EXPECT_FALSE(Offers(wizard, ID_WIZBACK));
  EXPECT_TRUE(Screenshot(wizard, "users-wizard-another-or-finish"));
  ULONG operations = 0;
  ASSERT_EQ(engine_->GetPossibleOperations(alder.GetDispatch(), &operations), S_OK);
  EXPECT_NE(operations & kCertificatePassword, 0u);

  // Another user: a fresh page, whose user Cancel deletes again.
  choice->SetOptionChecked(CWizardUsers::kOptionAnother, true);
  wizard->UpdateWizardButtons();
  ASSERT_TRUE(WaitUntil([&] { return Offers(wizard, ID_WIZNEXT); }));
  EXPECT_FALSE(Offers(wizard, ID_WIZFINISH));
  ASSERT_TRUE(wizard->PressButton(ID_WIZNEXT));
  Settle();
  page = dynamic_cast<CPropertyPageStockUser*>(wizard->GetActivePage());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->IsCreatedHere());
  const CString second = page->GetUser().GetName();
  EXPECT_NE(second, alder.GetName());
  ASSERT_TRUE(wizard->PressButton(IDCANCEL));
  Settle();

  const CKeloStorage users = EngineList(&IEngineUser::GetUsers);
  EXPECT_FALSE(users.GetStorage(second.GetString(), sofNoCreate).IsValid());
  EXPECT_TRUE(FindUser(users, "Alder, Ann").IsValid());
  std::vector<std::pair<std::string, ULONG>> entries;
  for (const kelo::app::testing::AuditEntry& entry : protocol_->entries) {
    if (entry.object != CKeloStoreObjectUser::GetStorageName()) continue;
    entries.emplace_back(NameOf(entry.new_value), entry.right);
    // The new user's entry carries neither a password typed on the way nor
    // the strong room her certificate's key lies in.
    for (const std::string& secret : {password, std::string(kCompanyPassword)})
      EXPECT_FALSE(kelo::app::testing::VariantHoldsText(entry.new_value, secret)) << secret;
    EXPECT_FALSE(HoldsStrongRoom(CKeloStorage(entry.new_value)));
  }
  EXPECT_TRUE(HoldsStrongRoom(FindUser(users, "Alder, Ann"))) << "the user herself keeps it";
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, ULONG>>{{"Alder, Ann", 4}}));
}

// The users wizard opens with the editor of the new user's first row that
// takes typing open, the first name, which is written once and still
// empty, so the user types the name at once, without a click or a key to
// open the row: the name, Enter takes it.
TEST_F(Administrator, TheUsersWizardOpensWithTheKeyboardOnTheFirstRowThatTakesTyping) {
  CWizardUsers* wizard = nullptr;
  CPropertyPageStockUser* page = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenUsersWizard(app_, wizard, page));
  wxWindow* rows = page->GetControl(CPropertyPagePropView::kIdView);
  ASSERT_NE(rows, nullptr);
  const auto keyboard_in_rows = [&] {
    wxWindow* focus = wxWindow::FindFocus();
    return focus && (focus == rows || rows->IsDescendant(focus));
  };
  EXPECT_TRUE(WaitUntil(keyboard_in_rows, 10000)) << "the keyboard is outside the rows";
  const CKeloProperty first = page->GetFocusedProperty();
  ASSERT_TRUE(first.IsValid()) << "no row has the focus";
  // The first name, empty and to be written once, is the first row.
  EXPECT_EQ(first.GetId(), static_cast<ULONG>(CKeloStoreUser::FIRST_NAME));
  EXPECT_TRUE(WaitUntil([&] { return dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus()) != nullptr; }, 10000))
      << "the first row's editor is closed";
  EXPECT_TRUE(kelo::ui::testing::TypeText("Alder"));
  EXPECT_TRUE(kelo::ui::testing::PressKey(WXK_RETURN));
  Settle();
  EXPECT_TRUE(Screenshot(wizard, "users-wizard-typed-at-once"));
  // What the view took reaches the user as the page saves it.
  ASSERT_EQ(page->GetView()->Commit(), S_OK);
  ASSERT_EQ(page->GetView()->Persist(0), S_OK);
  EXPECT_EQ(std::string(first.Build().GetString()), "Alder");
  ASSERT_TRUE(wizard->PressButton(IDCANCEL));
  Settle();
}

}  // namespace
namespace {

using kelo::corelib::CManagedObjectPtr;

// The company wizard over a company whose certificate is gone: only
// Finish, which saves the edited record with its audit entry and makes no
// certificate. The view of the window tests stands in for the property
// view, which would write its own values back over the test's edit.
TEST_F(Administrator, TheCompanyWizardFinishesWithoutAValidCertificateAndAuditsTheChange) {
  ASSERT_NO_FATAL_FAILURE(RegisterPlugin("dialogs_test_views.so"));
  CKeloStoreCompany company(company_);
  const std::pair<ULONG, const char*> address[] = {{5, "Rue 1"}, {6, "1000"}, {7, "Lausanne"}};
  for (const auto& [id, text] : address) ASSERT_TRUE(company.SetPropertyText(id, text, false)) << id;
  ASSERT_TRUE(company.SetPropertyNumber(CKeloStoreCompany::COUNTRY, 1, false));
  CManagedObjectPtr<CKeloStoreStrongRoom> room = company.GetStrongRoom(false, false);
  ASSERT_TRUE(room && company_.RemoveStorage(room->GetStorage()));
  room = nullptr;
  ASSERT_EQ(users_->Commit(), S_OK);

  auto* wizard = new CWizardCompany(AuditServices{app_.Engines(), app_}, app_);
  wizard->GetValues().SetValue(CWizardCompany::kValueCompany, CComVariant(company_.GetDispatch()));
  ASSERT_TRUE(wizard->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return wizard->IsShownOnScreen() && Offers(wizard, ID_WIZFINISH); }));
  EXPECT_FALSE(Offers(wizard, ID_WIZBACK));
  EXPECT_FALSE(Offers(wizard, ID_WIZNEXT));
  EXPECT_TRUE(Screenshot(wizard, "company-wizard"));
  ASSERT_TRUE(company.SetPropertyText(CKeloStoreCompany::CITY, "Geneva", true));
  host_->forms = 0;
  ASSERT_TRUE(wizard->PressButton(ID_WIZFINISH));
  ASSERT_TRUE(WaitUntil([&] { return !wizard->IsShown(); }));
  Settle();
  EXPECT_EQ(host_->forms, 0);
  EXPECT_EQ(AuditedRights(CKeloStoreObjectCompany::GetStorageName()), (std::vector<ULONG>{5}));
  EXPECT_FALSE(company.GetStrongRoom(false, false));
}

}  // namespace

namespace {

using kelo::storage::sofNoCreate;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

// The user administration group of the settings sheet, open modeless.
class SettingsSheetUsers : public Administrator {
 protected:
  void TearDown() override {
    if (sheet_ && sheet_->IsShown()) sheet_->PressButton(IDCANCEL);
    Settle();
    Administrator::TearDown();
  }
  void Open() {
    sheet_ = new CPropertySheetSettings(AuditServices{app_.Engines(), app_}, SettingsPageServicesOf(app_));
    sheet_->SetGroups(CPropertySheetSettings::kGroupUsers);
    ASSERT_TRUE(sheet_->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return sheet_->IsShownOnScreen(); }));
    Settle();
  }
  template <class Page>
  Page* PageOf(int key) {
    const int index = sheet_->FindPageIndex(key);
    if (index < 0 || !sheet_->SetActivePage(index)) return nullptr;
    Settle();
    return dynamic_cast<Page*>(sheet_->GetActivePage());
  }
  static bool Enabled(CPropertyPageComplex* page, int id) {
    const wxWindow* button = page->GetControl(id);
    return button && button->IsEnabled();
  }
  static std::string Footer(CPropertyPageDynamic* page) {
    const wxWindow* footer = page->GetControl(102);
    return footer ? footer->GetLabel().utf8_string() : "";
  }
  size_t CountEntries(HRESULT (IEngineUser::*get)(IDispatch**)) {
    size_t count = 0;
    CKeloStorageEnumerator children(EngineList(get).GetStorageEnumerator());
    for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) ++count;
    return count;
  }

  CPropertySheetSettings* sheet_ = nullptr;
};

constexpr int kUserPageKeys[] = {CPropertySheetSettings::kKeyCompany, CPropertySheetSettings::kKeyUsers,
                                 CPropertySheetSettings::kKeyGroups, CPropertySheetSettings::kKeyAudit,
                                 CPropertySheetSettings::kKeyUserSettings};

// A company whose country was never chosen is offered the one of the
// user's locale; one chosen before is left alone.
TEST_F(SettingsSheetUsers, TheCompanyPageOffersTheCountryOfTheLocale) {
  const struct {
    const char* all;
    const char* lang;
    ULONG stored;
    const char* shown;
  } cases[] = {
      {"de_DE.UTF-8", "en_US.UTF-8", 0, "Germany (DE)"},
      {nullptr, "fr_FR.UTF-8", 0, "France (FR)"},
      {"C", "de_DE.UTF-8", 0, ""},
      {"de_DE.UTF-8", nullptr, 1, "Afghanistan (AF)"},
  };
  const std::string all = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
  const std::string lang = std::getenv("LANG") ? std::getenv("LANG") : "";
  CKeloStoreCompany company(company_);
  for (const auto& c : cases) {
    c.all ? setenv("LC_ALL", c.all, 1) : unsetenv("LC_ALL");
    c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
    ASSERT_TRUE(company.SetPropertyNumber(CKeloStoreCompany::COUNTRY, c.stored, true));
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(PageOf<CPropertyPageStockCompany>(CPropertySheetSettings::kKeyCompany));
    EXPECT_EQ(std::string(company.GetCountry(false)), c.shown) << (c.all ? c.all : "-") << " " << (c.lang ? c.lang : "-");
    if (c.all && std::string(c.all) == "de_DE.UTF-8" && c.stored == 0) {
      EXPECT_TRUE(Screenshot(sheet_, "settings-company-country"));
    }
    sheet_->Destroy();
    sheet_ = nullptr;
    Settle();
  }
  all.empty() ? unsetenv("LC_ALL") : setenv("LC_ALL", all.c_str(), 1);
  lang.empty() ? unsetenv("LANG") : setenv("LANG", lang.c_str(), 1);
}

TEST_F(SettingsSheetUsers, ShowsTheFiveUserPagesAndCancelDeletesTheUsersMadeOnIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  for (int key : kUserPageKeys) {
    ASSERT_TRUE(PageOf<CPropertyPageStock>(key)) << key;
    EXPECT_TRUE(Screenshot(sheet_, "settings-user-page-" + std::to_string(key)));
  }
  auto* company = PageOf<CPropertyPageStockCompany>(CPropertySheetSettings::kKeyCompany);
  ASSERT_TRUE(company);
  EXPECT_TRUE(Enabled(company, CPropertyPageStockCompany::kIdCertificate));

  auto* users = PageOf<CPropertyPageStockUsers>(CPropertySheetSettings::kKeyUsers);
  ASSERT_TRUE(users);
  EXPECT_TRUE(Enabled(users, CPropertyPageStockList::kIdNew));
  const size_t before = CountEntries(&IEngineUser::GetUsers);
  ASSERT_TRUE(users->CreateEntry());
  ASSERT_TRUE(users->CreateEntry());
  EXPECT_EQ(CountEntries(&IEngineUser::GetUsers), before + 2);
  ASSERT_TRUE(sheet_->PressButton(IDCANCEL));
  ASSERT_TRUE(WaitUntil([&] { return !sheet_->IsShown(); }));
  EXPECT_EQ(CountEntries(&IEngineUser::GetUsers), before);
  EXPECT_TRUE(AuditedRights(CKeloStoreObjectUser::GetStorageName()).empty());
}

// Every button of the company's and the users' column is as wide as GTK
// needs for the label it shows, in each language the program ships.
TEST_F(SettingsSheetUsers, EachButtonOfTheColumnHoldsItsWholeLabelInEachLanguage) {
  kelo::app::CResourceLibrary& library = kelo::app::CResourceLibrary::GetInstance();
  struct Unloaded {
    kelo::app::CResourceLibrary& library;
    ~Unloaded() { library.Unload(); }
  } unloaded{library};
  for (const char* language : {"eng", "deu"}) {
    ASSERT_TRUE(library.Load(KELO_SOURCE_DIR "/resources", language, "", nullptr)) << language;
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int key : {CPropertySheetSettings::kKeyCompany, CPropertySheetSettings::kKeyUsers}) {
      auto* page = PageOf<CPropertyPageComplex>(key);
      ASSERT_TRUE(page) << key;
      EXPECT_TRUE(Screenshot(sheet_, std::string("settings-button-column-") + language + "-" + std::to_string(key)));
      for (const CCollectionButtons::Button& button : page->GetButtons().GetButtons()) {
        wxWindow* control = button.IsSeparator() ? nullptr : page->GetControl(button.id);
        if (!control) continue;
        EXPECT_EQ(control->GetLabel().utf8_string(), ToWx(LoadUserAdministrationText(button.text_id)).utf8_string());
        wxButton needed(control->GetParent(), wxID_ANY, control->GetLabel(), wxDefaultPosition, wxDefaultSize,
                        wxBU_EXACTFIT);
        needed.SetFont(control->GetFont());
        EXPECT_GE(control->GetSize().x, needed.GetBestSize().x)
            << language << " " << control->GetLabel().utf8_string();
        needed.Hide();
      }
    }
    sheet_->Destroy();
    sheet_ = nullptr;
    Settle();
  }
}

TEST_F(SettingsSheetUsers, ADuplicateGroupIsRefusedWithItsTextAndCancelLeavesNoTraceOfIt) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* groups = PageOf<CPropertyPageStockGroups>(CPropertySheetSettings::kKeyGroups);
  ASSERT_TRUE(groups);
  const size_t before = CountEntries(&IEngineUser::GetGroups);
  ASSERT_TRUE(groups->CreateEntry());
  const CKeloStorage made = Unnamed(EngineList(&IEngineUser::GetGroups), CKeloStoreGroup::NAME);
  ASSERT_TRUE(made.IsValid());
  ASSERT_TRUE(CKeloStoreGroup(made).SetPropertyText(CKeloStoreGroup::NAME, administrators_, true));
  EXPECT_FALSE(groups->OnApply());
  EXPECT_EQ(Footer(groups), Text(7200));
  EXPECT_TRUE(AuditedRights(CKeloStoreObjectGroup::GetStorageName()).empty());
  ASSERT_TRUE(sheet_->PressButton(IDCANCEL));
  ASSERT_TRUE(WaitUntil([&] { return !sheet_->IsShown(); }));
  EXPECT_EQ(CountEntries(&IEngineUser::GetGroups), before);
  EXPECT_TRUE(AuditedRights(CKeloStoreObjectGroup::GetStorageName()).empty());
}

TEST_F(SettingsSheetUsers, DeletingAsksWithTheQuotedNameAndIsAuditedOnceOnApply) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* users = PageOf<CPropertyPageStockUsers>(CPropertySheetSettings::kKeyUsers);
  ASSERT_TRUE(users);
  const CString carl = carl_.GetName();
  boxes_.answers = {kelo::ui::IDNO};
  EXPECT_FALSE(users->DeleteEntry(carl_));
  ASSERT_EQ(boxes_.texts.size(), 1u);
  EXPECT_NE(boxes_.texts[0].find("\"" + CKeloStoreUser(carl_).GetFullName(false).str() + "\""), std::string::npos)
      << boxes_.texts[0];
  EXPECT_TRUE(EngineList(&IEngineUser::GetUsers).GetStorage(carl.GetString(), sofNoCreate).IsValid());
  boxes_.answers = {kelo::ui::IDYES};
  ASSERT_TRUE(users->DeleteEntry(carl_));
  EXPECT_FALSE(EngineList(&IEngineUser::GetUsers).GetStorage(carl.GetString(), sofNoCreate).IsValid());
  ASSERT_TRUE(users->OnApply()) << Footer(users);
  std::vector<std::pair<std::string, ULONG>> entries;
  for (const kelo::app::testing::AuditEntry& entry : protocol_->entries)
    if (entry.object == CKeloStoreObjectUser::GetStorageName()) entries.emplace_back(NameOf(entry.old_value), entry.right);
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, ULONG>>{{"Dorn, Carl", 6}}));
}

// Certificate on the users page shows the focused user's own certificate
// over the page, as it stands: the viewer has the serial number it was
// made with, so nothing renewed it first.
TEST_F(SettingsSheetUsers, CertificateShowsTheFocusedUsersCertificateAsItStands) {
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* users = PageOf<CPropertyPageStockUsers>(CPropertySheetSettings::kKeyUsers);
  ASSERT_TRUE(users);
  const CKeloProperty last_name = user_.GetProperty(CKeloStoreUser::LAST_NAME, sofNoCreate);
  ASSERT_TRUE(last_name.IsValid());
  ASSERT_EQ(users->GetView()->SetFocusedItem(CComVariant(static_cast<IDispatch*>(last_name.GetInterface())),
                                             VARIANT_FALSE),
            S_OK);
  Settle();
  EXPECT_TRUE(Enabled(users, CPropertyPageStockUsers::kIdCertificate));
  const kelo::ui::testing::CViewerReader reader("settings-user-certificate");
  ASSERT_TRUE(users->ShowFocusedCertificate());
  ASSERT_TRUE(reader.Seen().shown);
  EXPECT_EQ(reader.Seen().fields.at("serial_number"),
            Keys().user.GetSerialText(kelo::crypto::CCertificate::kSerialReversed, 1));
  EXPECT_EQ(reader.Seen().owner, wxGetTopLevelParent(users->GetWindow()));
}

// Saving a changed user offers that user's data sheet (the offer's Cancel
// keeps the save); an unchanged list offers nothing. The view of the
// window tests keeps the test's edit, which the property view would not.
TEST_F(SettingsSheetUsers, SavingAChangedUserOffersItsDataSheetAndNothingOtherwise) {
  ASSERT_NO_FATAL_FAILURE(RegisterPlugin("dialogs_test_views.so"));
  ASSERT_NO_FATAL_FAILURE(Open());
  auto* users = PageOf<CPropertyPageStockUsers>(CPropertySheetSettings::kKeyUsers);
  ASSERT_TRUE(users);
  ASSERT_TRUE(users->GetControl(CPropertyPageStockUsers::kIdPrint));
  ASSERT_TRUE(CKeloStoreUser(user_).SetPropertyText(CKeloStoreUser::EMAIL, "john.doe@example.org", true));
  users->SetModified(true);
  std::vector<std::string> offered;
  CancelNextPrintOffer(offered);
  ASSERT_TRUE(users->OnApply()) << Footer(users);
  EXPECT_EQ(offered, std::vector<std::string>{"Doe, John"});
  EXPECT_EQ(AuditedRights(CKeloStoreObjectUser::GetStorageName()), (std::vector<ULONG>{5}));
  // Nothing changed since: no offer comes up to be answered.
  ASSERT_TRUE(users->OnApply()) << Footer(users);
  EXPECT_EQ(AuditedRights(CKeloStoreObjectUser::GetStorageName()), (std::vector<ULONG>{5}));
}

// A user without the rights: no command, and the renewal stays closed
// whatever the maintenance flags offer.
TEST_F(UserAdministration, TheSecurityWrapperAnswersTheEnginesReasonForARefusedCertificateOrPassword) {
  constexpr char kChosen[] = "Neu-Passwort-2026";
  kelo::app::CEngineSecurity security(app_.Engines());
  CString message;
  EXPECT_FALSE(security.AddCertificateData(carl_, carl_.GetParent())) << "Carl has no certificate yet";
  host_->answers = {kCompanyPassword};
  host_->new_password = kChosen;
  host_->repetition = "something else";
  EXPECT_FALSE(security.CreateCertificate(carl_, message));
  EXPECT_EQ(message, kelo::security::SecurityText(kelo::security::IDS_PASSWORDS_DIFFER));
  host_->repetition = kChosen;
  message.Empty();
  EXPECT_TRUE(security.CreateCertificate(carl_, message));
  EXPECT_TRUE(message.IsEmpty());

  host_->answers = {"pas-le-bon-2026"};
  EXPECT_FALSE(security.ChangeCertificatePassword(user_, message));
  EXPECT_EQ(message, kelo::security::SecurityText(kelo::security::IDS_PASSWORD_ERROR));
  EXPECT_TRUE(Opens(kUserPassword));
  host_->answers = {kUserPassword};
  EXPECT_TRUE(security.ChangeCertificatePassword(user_, message));
  EXPECT_TRUE(Opens(kChosen));
}

TEST_F(UserAdministration, TheSettingsSheetsUserPagesOfferNoCommandWithoutTheRight) {
  app_.SetMaintenanceFlags(kMaintenanceRenewal);
  auto* sheet = new CPropertySheetSettings(AuditServices{app_.Engines(), app_}, SettingsPageServicesOf(app_));
  sheet->SetGroups(CPropertySheetSettings::kGroupUsers);
  ASSERT_TRUE(sheet->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return sheet->IsShownOnScreen(); }));
  Settle();
  const int index = sheet->FindPageIndex(CPropertySheetSettings::kKeyUsers);
  ASSERT_GE(index, 0);
  ASSERT_TRUE(sheet->SetActivePage(index));
  Settle();
  auto* users = dynamic_cast<CPropertyPageStockUsers*>(sheet->GetActivePage());
  ASSERT_TRUE(users);
  for (int id : {CPropertyPageStockList::kIdNew, CPropertyPageStockList::kIdDelete, CPropertyPageStockUsers::kIdCertificate}) {
    const wxWindow* button = users->GetControl(id);
    EXPECT_TRUE(button && !button->IsEnabled()) << id;
  }
  EXPECT_FALSE(users->CreateEntry());
  EXPECT_FALSE(users->GetWorkingSet() && users->GetWorkingSet()->IsWritable());
  auto* company = dynamic_cast<CPropertyPageStockCompany*>(sheet->GetPage(sheet->FindPageIndex(CPropertySheetSettings::kKeyCompany)));
  ASSERT_TRUE(company);
  EXPECT_FALSE(company->RenewCertificate());
  ASSERT_TRUE(sheet->PressButton(IDCANCEL));
  Settle();
}
}  // namespace
namespace {

using kelo::store::CKeloStoreUserSettings;
using kelo::user::IEngineUser;

// The values that the storage of that name holds in its own property set,
// "id=value" a line, as python3-olefile reads the file on the disc now.
std::string StoredValues(const fs::path& file, const std::string& storage) {
  const std::string script =
      "import olefile,sys\n"
      "f=olefile.OleFileIO(sys.argv[1])\n"
      "for e in f.listdir():\n"
      "  if len(e)>2 and e[-3]==sys.argv[2] and e[-2].startswith(chr(5)+\"A\"):\n"
      "    for k,v in sorted(f.getproperties(e).items()):\n"
      "      print(str(k)+\"=\"+(v.decode(\"latin-1\") if isinstance(v,bytes) else str(v)))\n";
  return kelo::sys::testing::RunCommand("/usr/bin/python3 -c " + kelo::sys::testing::Quoted(script) + " " +
                                        kelo::sys::testing::Quoted(file) + " " + kelo::sys::testing::Quoted(storage))
      .output;
}

// The engine keeps changes in memory until it is asked to write them: a
// page that only validated would lose what it saved to a crash. The
// company's Save writes the file at once; the user settings, which have no
// save of their own, are written when the window asks its pages before it
// closes.
TEST_F(Administrator, WhatThePagesSaveIsOnTheDiscAtOnce) {
  CPropertySheetUserAdministration* sheet = OpenSheet();
  CKeloStoreCompany company(company_);
  const std::pair<ULONG, const char*> address[] = {
      {CKeloStoreCompany::STREET, "Rue 2"}, {CKeloStoreCompany::POST_CODE, "1000"}, {CKeloStoreCompany::CITY, "Lausanne"}};
  for (const auto& [id, text] : address) ASSERT_TRUE(company.SetPropertyText(id, text, true)) << id;
  ASSERT_TRUE(company.SetPropertyNumber(CKeloStoreCompany::COUNTRY, 1, true));
  Settle();
  ASSERT_TRUE(sheet->IsCommandEnabled(ID_FILE_SAVE));
  ASSERT_TRUE(sheet->RunCommand(ID_FILE_SAVE));
  EXPECT_TRUE(boxes_.texts.empty()) << boxes_.texts.front();
  const std::string company_values = StoredValues(path_, company_.GetName().str());
  EXPECT_NE(company_values.find("\n5=Rue 2\n"), std::string::npos) << company_values;

  CKeloStoreUserSettings settings(EngineList(&IEngineUser::GetSettings));
  ASSERT_TRUE(settings.SetPropertyNumber(CKeloStoreUserSettings::AUTO_LOG_OFF_MINUTES, 7, true));
  Settle();
  ASSERT_TRUE(sheet->SavePages());
  const std::string settings_values = StoredValues(path_, settings.GetStorage().GetName().str());
  EXPECT_NE(settings_values.find("\n5=7\n"), std::string::npos) << settings_values;
}

}  // namespace
