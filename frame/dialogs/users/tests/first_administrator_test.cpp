// The first administrator on a fresh profile, with the real user and
// security engine plug-ins: the first-start wizards run without a log-in,
// the company wizard makes the company's certificate under the
// installation's issuer (made then, beside the installation's secret), the
// users wizard the first user with every right, each writes its audit
// entry, and the password forms are answered in the real data request
// dialog. Once a user exists the wizards refuse to run without a named
// log-in that holds their rights, also for a user who logs in without them.
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <deque>
#include <filesystem>
#include <string>

#include "platform/contracts/engine_ids.h"
#include "frame/app/first_start.h"
#include "frame/app/kelo_app.h"
#include "frame/app/sink_security_gui.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/wrappers/engine_security.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/dialogs/audit/dialog_data_request.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/property_page_selection.h"
#include "frame/dialogs/users/dialog_user_print.h"
#include "frame/dialogs/users/first_start_wizards.h"
#include "frame/dialogs/testing/property_view_input.h"
#include "frame/dialogs/users/property_page_stock_company.h"
#include "frame/dialogs/users/property_page_stock_user.h"
#include "frame/dialogs/users/property_sheet_user_administration.h"
#include "frame/dialogs/users/wizard_company.h"
#include "frame/dialogs/users/wizard_users.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/class_factory.h"
#include "platform/crypto/installation_keys.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

using kelo::store::CKeloStoreFilePassWord;
using kelo::store::CKeloStoreUsers;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStoreObjectCompany;
using kelo::store::CKeloStoreObjectUser;
using kelo::store::CKeloStoreUser;

namespace kelo::dialogs {

using kelo::storage::sofNoCreate;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;
using kelo::ui::testing::modal::CModalAnswer;
using kelo::ui::testing::modal::Press;

constexpr char kCompanyPassword[] = "Lac-Cabinet-2026";
constexpr char kAdministratorPassword[] = "Premiere-Admin-7";
constexpr char kChangedPassword[] = "Seconde-Admin-8";
constexpr char kOperatorPassword[] = "Operateur-Luc-3";

// The security engine's password forms, filled in as the person types
// them and confirmed with OK in the real data request dialog: a form that
// asks for the current password takes the next answer for it, one that
// asks for a new password (and its repetition) the next answer for that.
class TypedForms : public kelo::app::testing::FakeDialogs {
 public:
  bool ShowDataRequest(const CKeloStorage& request, int wait) override {
    data_request_modes.push_back(wait);
    const bool current = Type(request, CKeloStoreFilePassWord::PASSWORD, CKeloStoreFilePassWord::PASSWORD);
    const bool fresh = Type(request, CKeloStoreFilePassWord::NEW_PASSWORD, CKeloStoreFilePassWord::REPETITION);
    forms.push_back(current && fresh ? "change" : fresh ? "new" : "enter");
    CDialogDataRequest dialog;
    dialog.SetStorage(request);
    CModalAnswer<CDialogDataRequest> confirm([this](CDialogDataRequest& shown) {
      Screenshot(&shown, "first-administrator-password-" + std::to_string(forms.size()));
      Press(&shown, IDOK);
    });
    return dialog.DoModal(parent) == IDOK;
  }

  std::deque<std::string> answers;
  std::vector<std::string> forms;
  wxWindow* parent = nullptr;

 private:
  // The next answer into the form's fields, when it has them.
  bool Type(const CKeloStorage& form, ULONG field, ULONG repetition) {
    CKeloProperty property = form.GetProperty(field, sofNoCreate);
    if (!property.IsValid()) return false;
    const std::string answer = answers.empty() ? std::string() : answers.front();
    if (!answers.empty()) answers.pop_front();
    property.SetValueString(answer.c_str(), false, true);
    form.GetProperty(repetition, sofNoCreate).SetValueString(answer.c_str(), false, true);
    return true;
  }
};

// The country of the company as its combo box chooses it: the index of
// the choice.
void ChooseCountry(const CKeloStorage& company, const std::string& wanted) {
  CKeloProperty country = company.GetProperty(CKeloStoreCompany::COUNTRY, sofNoCreate);
  ASSERT_TRUE(country.IsValid());
  const std::string choices = country.GetFormat().str();
  ULONG index = 0;
  for (std::size_t at = 0; at < choices.size(); ++index) {
    const std::size_t end = std::min(choices.find('\n', at), choices.size());
    if (choices.substr(at, end - at) == wanted) {
      ASSERT_TRUE(country.SetValueULong(index, true, true));
      return;
    }
    at = end + 1;
  }
  FAIL() << wanted << " is no choice";
}

class FirstAdministrator : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const CLSID* engine : {&kelo::user::CLSID_ComEngineUser, &kelo::security::CLSID_ComEngineSecurity}) {
      CComPtr<IDispatch> made;
      ASSERT_EQ(CoCreateInstance(*engine, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&made)), S_OK);
      engines_->Add(engine == &kelo::user::CLSID_ComEngineUser ? kelo::engines::kProgIdEngineUser
                                                               : kelo::engines::kProgIdEngineSecurity,
                    made.Get());
    }
    engines_->Add(kelo::engines::kProgIdEngineProtocol, protocol_.Get());
    app_.SetEngineHost(engines_.Get());
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    ASSERT_TRUE(kelo::app::CEngineUser().OpenDefault());
    // As the start-up connects it: the engine's forms reach the dialogs.
    sink_ = MakeComObject<kelo::app::CSinkSecurityGui>(app_.Window());
    ASSERT_TRUE(sink_->Advise(app_.GetEngineSecurity()));
    view_ = new wxFrame(nullptr, wxID_ANY, "Kelo", wxDefaultPosition, wxSize(720, 480));
    view_->Show();
    dialogs_.parent = view_;
  }
  void TearDown() override {
    sink_->Unadvise();
    view_->Destroy();
    Settle();
    app_.ShutdownUserSession();
    if (CComPtr<IEngineUser> users = app_.GetEngineUser()) users->Close();
    app_.SetEngineHost(nullptr);
  }

  // Both wizards as the person answers them: the company's name, then the
  // first user's names, and the passwords the engine asks for.
  bool AnswerTheFirstStart() {
    dialogs_.answers = {kCompanyPassword, kCompanyPassword, kAdministratorPassword};
    CModalAnswer<CWizardCompany> company([&](CWizardCompany& wizard) {
      CKeloStorage storage;
      ASSERT_TRUE(kelo::app::CEngineUser().GetCompany(storage));
      CKeloStoreCompany(storage).SetPropertyText(CKeloStoreCompany::NAME, "Cabinet du Lac", true);
      CKeloStoreCompany(storage).SetPropertyText(CKeloStoreCompany::CITY, "Annecy", true);
      ChooseCountry(storage, "France (FR)");
      Settle();
      EXPECT_TRUE(Screenshot(&wizard, "first-start-company-wizard"));
      EXPECT_TRUE(wizard.PressButton(ID_WIZFINISH));
    });
    CModalAnswer<CDialogUserPrint> no_print([](CDialogUserPrint& offer) { Press(&offer, IDCANCEL); });
    CModalAnswer<CWizardUsers> users([&](CWizardUsers& wizard) {
      auto* page = dynamic_cast<CPropertyPageStockUser*>(wizard.GetActivePage());
      ASSERT_NE(page, nullptr);
      CKeloStoreUser user(page->GetUser());
      user.SetPropertyText(CKeloStoreUser::LAST_NAME, "Morel", true);
      user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "Claire", true);
      Settle();
      EXPECT_TRUE(Screenshot(&wizard, "first-start-users-wizard"));
      ASSERT_TRUE(wizard.PressButton(ID_WIZNEXT));
      Settle();
      auto* choice = dynamic_cast<CPropertyPageSelectionSingle*>(wizard.GetActivePage());
      ASSERT_NE(choice, nullptr) << "the first user was not taken";
      EXPECT_FALSE(choice->IsChecked(CWizardUsers::kOptionAnother)) << "the first administrator comes alone";
      EXPECT_TRUE(wizard.PressButton(ID_WIZFINISH));
    });
    const bool done = RunFirstStartWizards(view_, AuditServices{app_.Engines(), app_}, app_);
    EXPECT_TRUE(company.Answered());
    EXPECT_TRUE(users.Answered());
    return done;
  }

  // The user logs in: a first log-in changes the password first.
  void PrepareLogIn(const CKeloStorage& user) {
    dialogs_.login_ok = true;
    dialogs_.login_user = user.GetDispatch();
    dialogs_.password_change_ok = true;
    dialogs_.answers = {kAdministratorPassword, kChangedPassword, kChangedPassword};
  }
  void LogIn(const CKeloStorage& user) {
    PrepareLogIn(user);
    ASSERT_TRUE(app_.Login());
  }
  // A user of the operators' group, with a certificate, made as the
  // administrator makes one: logs in, but holds no right on users.
  CKeloStorage AddOperator() {
    kelo::app::CEngineUser users;
    CKeloStorage storage, groups;
    if (!users.CreateUser(storage) || !users.GetGroups(groups)) return CKeloStorage();
    CKeloStoreGroups list(groups);
    CString operators;
    for (auto group = list.GetFirst(); group; group = list.GetNext())
      if (group->GetType() == kelo::store::GROUP_TYPE_OPERATORS) operators = group->GetGroupName();
    CKeloStoreUser user(storage);
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, "Petit", true);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "Luc", true);
    EXPECT_TRUE(user.SetGroup(operators.GetString(), false)) << "no operators' group";
    EXPECT_TRUE(user.SetMustChangePassword(false, false));
    kelo::app::UserValidationResult validation;
    EXPECT_TRUE(users.Validate(storage, &validation));
    dialogs_.answers = {kCompanyPassword, kOperatorPassword};
    CString message;
    EXPECT_TRUE(kelo::app::CEngineSecurity().CreateCertificate(storage, message)) << message.GetString();
    EXPECT_TRUE(users.Commit());
    return storage;
  }
  CKeloStorage OnlyUser() {
    CKeloStorage users;
    kelo::app::CEngineUser().GetUsers(users);
    CKeloStoreUsers list(users);
    CManagedObjectPtr<CKeloStoreUser> user = list.GetFirst();
    return user ? user->GetStorage() : CKeloStorage();
  }
  bool UsersRight(ULONG right) {
    return app_.IsRightEnabled(CComBSTR(CKeloStoreObjectUser::GetStorageName()), right, false);
  }
  std::vector<std::string> AuditedObjects() const {
    std::vector<std::string> objects;
    for (const kelo::app::testing::AuditEntry& entry : protocol_->entries)
      objects.push_back(entry.object + " " + std::to_string(entry.right));
    return objects;
  }

  kelo::app::testing::TemporaryProfile profile_;
  CComPtr<kelo::app::testing::FakeEngineHost> engines_ = MakeComObject<kelo::app::testing::FakeEngineHost>();
  CComPtr<kelo::app::testing::FakeProtocolEngine> protocol_ = MakeComObject<kelo::app::testing::FakeProtocolEngine>();
  CComPtr<kelo::app::CSinkSecurityGui> sink_;
  kelo::app::testing::FakeCommandBus bus_;
  TypedForms dialogs_;
  kelo::app::CKeloApp app_;
  wxFrame* view_ = nullptr;
};

TEST_F(FirstAdministrator, AFreshProfileGetsItsCompanyCertificateAndFirstAdministratorWithoutALogIn) {
  ASSERT_TRUE(kelo::app::IsFirstAdministratorDue(app_.Engines(), app_));
  EXPECT_FALSE(app_.OnUpdateFileLogout()) << "nobody with a name is logged in";
  ASSERT_TRUE(AnswerTheFirstStart());
  EXPECT_EQ(dialogs_.forms, (std::vector<std::string>{"new", "enter", "new"}));
  // Nobody is logged in after it, whose session the company names: the
  // status bar shows no one.
  EXPECT_STREQ(app_.GetUserNameA(), " - ");

  // The company's certificate, issued by the installation's issuer kept
  // beside the installation's secret.
  CKeloStorage company;
  ASSERT_TRUE(kelo::app::CEngineUser().GetCompany(company));
  ULONG state = 0;
  EXPECT_TRUE(kelo::app::CEngineSecurity().Validate(company, &state));
  EXPECT_EQ(state, 1u);
  for (const char* file : {"seal.key", "issuer.cer", "issuer.key"})
    EXPECT_TRUE(fs::exists(kelo::crypto::InstallationFolder() / file)) << file;
  EXPECT_EQ(kelo::crypto::InstallationFolder(), profile_.registry());

  // The first user: an administrator with a valid certificate, who logs in
  // with the password chosen in the wizard.
  const CKeloStorage user = OnlyUser();
  ASSERT_TRUE(user.IsValid());
  EXPECT_EQ(CKeloStoreUser(user).GetFullName(true), "Morel, Claire");
  CManagedObjectPtr<CKeloStoreGroup> group = CKeloStoreUser(user).GetGroup();
  ASSERT_TRUE(group);
  EXPECT_EQ(group->GetType(), ULONG{kelo::store::GROUP_TYPE_ADMINISTRATORS});
  EXPECT_TRUE(kelo::app::CEngineSecurity().ValidateUnderCompany(user, &state));
  EXPECT_EQ(AuditedObjects(), (std::vector<std::string>{std::string(CKeloStoreObjectCompany::GetStorageName()) + " 5",
                                                        std::string(CKeloStoreObjectUser::GetStorageName()) + " 4"}));

  // The path is closed: nobody administers no one now, and nothing is due.
  EXPECT_FALSE(kelo::app::IsFirstAdministratorDue(app_.Engines(), app_));
  EXPECT_FALSE(UsersRight(CKeloStoreObjectUser::ADD));
  LogIn(user);
  EXPECT_EQ(app_.GetUserNameA(), "Morel, Claire");
  for (ULONG right : {CKeloStoreObjectUser::ADD, CKeloStoreObjectUser::MODIFY, CKeloStoreObjectUser::DELETE_})
    EXPECT_TRUE(UsersRight(right)) << right;
}

// The company's name typed as a user types it and no country chosen (the
// locale names none): the row shows no country, and the page's refusal
// names the country, the field the user must still fill.
TEST_F(FirstAdministrator, TheCompanyPageThatRefusesToGoOnNamesTheFieldLeftToFill) {
  const char* lang = std::getenv("LANG");
  const std::string kept = lang ? lang : "";
  setenv("LANG", "C", 1);
  std::string footer;
  std::string country_shown = "<no row>";
  CModalAnswer<CWizardCompany> company([&](CWizardCompany& wizard) {
    auto* page = dynamic_cast<CPropertyPageStockCompany*>(wizard.GetActivePage());
    ASSERT_NE(page, nullptr);
    wizard.Raise();
    kelo::ui::CViewControlHost* host = page->GetEmbedded(CPropertyPagePropView::kIdView);
    ASSERT_NE(host, nullptr);
    ASSERT_TRUE(kelo::dialogs::view_input::TypeIntoRow(host->GetWindow(), page->GetView(), CKeloStoreCompany::GetClassId(),
                                                       CKeloStoreCompany::NAME, "Cabinet du Lac"));
    kelo::ui::testing::PressKey(WXK_RETURN);
    CKeloStorage storage;
    ASSERT_TRUE(kelo::app::CEngineUser().GetCompany(storage));
    CComVariant shown;
    const CKeloProperty country = storage.GetProperty(CKeloStoreCompany::COUNTRY, sofNoCreate);
    if (SUCCEEDED(page->GetView()->GetValue(CComVariant(), CComVariant(static_cast<IDispatch*>(country.GetInterface())),
                                            CComVariant(), &shown))) {
      CString text;
      country.BuildFrom(shown, text);
      country_shown = text.GetString();
    }
    ASSERT_TRUE(kelo::ui::testing::ClickOn(wizard.FindWindow(ID_WIZFINISH)));
    wxWindow* line = page->GetControl(kIdFooter);
    ASSERT_TRUE(WaitUntil([&] { return !line->GetLabel().empty(); }, 5000)) << "no refusal";
    footer = line->GetLabel().utf8_string();
    EXPECT_TRUE(Screenshot(&wizard, "first-start-company-refused"));
    EXPECT_TRUE(wizard.IsModal()) << "the page went on";
    wizard.EndDialog(IDCANCEL);
  });
  RunFirstStartWizards(view_, AuditServices{app_.Engines(), app_}, app_);
  kept.empty() ? unsetenv("LANG") : setenv("LANG", kept.c_str(), 1);
  ASSERT_TRUE(company.Answered());
  EXPECT_EQ(country_shown, "");
  CKeloStorage storage;
  ASSERT_TRUE(kelo::app::CEngineUser().GetCompany(storage));
  const std::string country(storage.GetProperty(CKeloStoreCompany::COUNTRY, sofNoCreate).GetName());
  EXPECT_NE(footer.find(": " + country + ")"), std::string::npos) << footer;
}

TEST_F(FirstAdministrator, OnceAUserExistsTheWizardsNeedANamedLogInWithTheirRights) {
  ASSERT_TRUE(AnswerTheFirstStart());
  const CKeloStorage administrator = OnlyUser();
  protocol_->entries.clear();

  // Without a log-in, and with a log-in that is refused, no wizard opens:
  // not from the first start, nor from the user administration's commands.
  EXPECT_FALSE(RunFirstStartWizards(view_, AuditServices{app_.Engines(), app_}, app_));
  bool shown = false;
  CModalAnswer<CWizardUsers> users_wizard([&](CWizardUsers& wizard) {
    shown = true;
    wizard.EndDialog(IDCANCEL);
  });
  CModalAnswer<CWizardCompany> company_wizard([&](CWizardCompany& wizard) {
    shown = true;
    wizard.EndDialog(IDCANCEL);
  });
  dialogs_.login_ok = false;
  EXPECT_FALSE(RunUsersWizard(view_, AuditServices{app_.Engines(), app_}, app_, true));
  EXPECT_FALSE(RunCompanyWizard(view_, AuditServices{app_.Engines(), app_}, app_, true));
  auto* sheet = new CPropertySheetUserAdministration(view_, UserAdministrationServices{AuditServices{app_.Engines(), app_}, app_.Window(), app_});
  EXPECT_TRUE(sheet->IsCommandEnabled(ID_CMD_WIZARD_USERS));
  EXPECT_TRUE(sheet->RunCommand(ID_CMD_WIZARD_USERS));
  EXPECT_TRUE(sheet->RunCommand(ID_CMD_WIZARD_COMPANY));
  Settle();
  EXPECT_FALSE(shown);
  EXPECT_EQ(dialogs_.logins, 4);
  EXPECT_EQ(OnlyUser().GetName(), administrator.GetName());
  EXPECT_TRUE(protocol_->entries.empty());

  // A named log-in without the rights on users opens none either.
  const CKeloStorage operator_user = AddOperator();
  ASSERT_TRUE(operator_user.IsValid());
  for (auto* run : {&RunUsersWizard, &RunCompanyWizard}) {
    dialogs_.login_ok = true;
    dialogs_.login_user = operator_user.GetDispatch();
    dialogs_.answers = {kOperatorPassword};
    EXPECT_FALSE(run(view_, AuditServices{app_.Engines(), app_}, app_, true));
    EXPECT_EQ(app_.GetUserNameA(), "Petit, Luc") << "the log-in itself succeeded";
  }
  Settle();
  EXPECT_FALSE(shown);

  // The administrator's log-in opens them.
  PrepareLogIn(administrator);
  EXPECT_TRUE(sheet->RunCommand(ID_CMD_WIZARD_USERS));
  EXPECT_EQ(app_.GetUserNameA(), "Morel, Claire");
  EXPECT_TRUE(shown);
  sheet->Destroy();
}

}  // namespace
}  // namespace kelo::dialogs
