// The log-in, password change, release and about dialogs over the real user and
// security engines on a temporary profile: a company and a user, each with
// a key sealed under a password, and a host that types into the security
// engine's password forms; the release signs a real record file. Each
// dialog writes screenshots into the build tree.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/user_session.h"
#include "frame/menus/wx_menu.h"
#include "frame/app/resource_library.h"
#include "frame/dialogs/dialog_about.h"
#include "kits/dialog_kit/static_label.h"
#include "kits/dialog_kit/static_rain_drops.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "frame/dialogs/dialog_login.h"
#include "frame/dialogs/dialog_password_change.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/dispatch_call.h"
#include "frame/dialogs/property_page_clearing.h"
#include "frame/dialogs/property_page_settings_clearing.h"
#include "frame/dialogs/property_page_record.h"
#include "kits/dialog_kit/property_sheet_dynamic.h"
#include "frame/dialogs/property_sheet_record.h"
#include "frame/dialogs/tests/signing_people.h"
#include "frame/dialogs/testing/property_view_input.h"
#include "frame/dialogs/user_list_entries.h"
#include "kits/dialog_kit/window_helpers.h"
#include "frame/dialogs/wizard_clearing.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/certificate_viewer_check.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_file.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_object.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreFilePassWord;
using kelo::store::CKeloStoreObjectRecord;
using kelo::store::CKeloStoreObjectSettings;

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreGroups;
using kelo::store::CKeloStorePermissions;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

using kelo::security::CComEngineSecurity;

namespace {

using namespace kelo::dialogs;
using kelo::app::CKeloApp;
using kelo::app::CProfileSettings;
using kelo::dialogs::test::kUserPassword;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;
using kelo::security::IEngineSecurity;
using kelo::security::ISecuritySession;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using RecordingBoxes = kelo::ui::testing::CAnsweringDialogs;

// The core's dialogs with the password change shown for real: the test
// presses OK in it once it is up.
class PasswordChangeDialogs : public kelo::app::testing::FakeDialogs {
 public:
  // The services are kept by reference, so the object they come from must outlive this one.
  explicit PasswordChangeDialogs(const kelo::app::CEngineServices& engines) : engines_(engines) {}

  bool ShowPasswordChange(const CKeloStorage& user) override {
    ++password_changes;
    CDialogPasswordChange dialog(engines_);
    dialog.SetUser(user);
    // DoModal does not return until the dialog ends, so the OK has to be queued before it. The
    // queued call runs inside the modal loop, while the dialog it holds by reference is still on
    // this function's stack.
    wxTheApp->CallAfter([&dialog, this] {
      if (!WaitUntil([&] { return dialog.IsShownOnScreen(); })) return;
      Settle();
      // The choice is read before OK is pressed, while the dialog still shows what it selected by
      // itself.
      preselected = FromWx(dialog.GetCombo()->GetStringSelection()).str();
      screenshot_written = Screenshot(&dialog, "password-change-on-log-in");
      // The button event is made by hand and sent through the button's own handler, so it takes
      // the way of a real click up to the dialog.
      wxCommandEvent ok(wxEVT_BUTTON, IDOK);
      ok.SetEventObject(dialog.GetControl(IDOK));
      dialog.GetControl(IDOK)->GetEventHandler()->ProcessEvent(ok);
    });
    return dialog.DoModal() == IDOK;
  }
  std::string preselected;
  bool screenshot_written = false;

 private:
  const kelo::app::CEngineServices& engines_;
};

// Expected texts are looked up by number through the lookup of the dialogs, so the tests hold
// whatever the wording is.
std::string Text(UINT id) { return LoadDialogText(id).str(); }

// The people who sign (a company and a user, John Doe, with their keys, and
// the password host) with the application core on top.
class UserDialogs : public kelo::dialogs::test::SigningPeopleTest {
 protected:
  void SetUp() override {
    // A failed ASSERT leaves just the function it stands in. Wrapped like this, a failure in a
    // helper ends this function too, before it uses engines or users that were not made.
    ASSERT_NO_FATAL_FAILURE(SigningPeopleTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(MakeOtherUser());
    ASSERT_EQ(users_->Commit(), S_OK);
    engines_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    engines_->Add(kelo::engines::kProgIdEngineSecurity, static_cast<IEngineSecurity*>(engine_.Get()));
    engines_->Add(kelo::engines::kProgIdEngineProtocol, protocol_.Get());
    // The host gets its engines before the application gets the host, so the application finds
    // them from the start.
    app_.SetEngineHost(engines_.Get());
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    // There are two providers: dialogs_ answers what the application core asks, boxes_ takes the
    // message boxes the dialogs show themselves. The second one is set for the whole process, not
    // for app_.
    kelo::ui::SetDialogProvider(&boxes_);
  }
  void TearDown() override {
    // Pending events run first, while the providers and engines they may use are still in place.
    // Then the process-wide pointer to boxes_ is cleared, as that member dies with the fixture,
    // and the base class comes last, since its engines are in the host until then.
    Settle();
    kelo::ui::SetDialogProvider(nullptr);
    app_.SetEngineHost(nullptr);
    SigningPeopleTest::TearDown();
  }

  // A user without a key, who sorts after the first.
  void MakeOtherUser() {
    // The user is changed through the storage the engine hands out and then validated there. Doe
    // and Dorn share the prefix "do", which the log-in test needs; the commit is left to SetUp.
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->CreateUser(&made), S_OK);
    CKeloStoreUser user{CKeloStorage(made.Get())};
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, "Dorn", false);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "Carl", false);
    ASSERT_TRUE(user.SetMustChangePassword(false, false));
    CComVariant result, hint;
    ASSERT_EQ(users_->Validate(made.Get(), &result, &hint), S_OK);
  }

  // Whether the security engine opens the user's key with the password.
  bool Opens(const std::string& password) {
    // This replaces the answers waiting in the host, so a test has to set its own again
    // afterwards. A call with a wrong password is a real failed attempt and raises the delay of
    // the next one.
    host_->answers = {password};
    CComPtr<IDispatch> session;
    return SUCCEEDED(engine_->GetSession(company_.GetDispatch(), user_.GetDispatch(), &session)) && session;
  }

  static void PressOk(CDialogDynamic* dialog) {
    wxCommandEvent ok(wxEVT_BUTTON, IDOK);
    ok.SetEventObject(dialog->GetControl(IDOK));
    // ProcessEvent runs the dialog's handler before it returns; Settle then lets through what the
    // handler posted, so the caller can test at once whether the dialog has closed.
    dialog->GetControl(IDOK)->GetEventHandler()->ProcessEvent(ok);
    Settle();
  }
  static std::vector<std::string> Entries(wxChoice* combo) {
    std::vector<std::string> entries;
    for (unsigned int i = 0; i < combo->GetCount(); ++i) entries.push_back(FromWx(combo->GetString(i)).str());
    return entries;
  }

  // Made before SetUp runs, so the engines find this profile's registry.
  kelo::app::testing::TemporaryProfile profile_;
  CComPtr<kelo::app::testing::FakeEngineHost> engines_ = MakeComObject<kelo::app::testing::FakeEngineHost>();
  CComPtr<kelo::app::testing::FakeProtocolEngine> protocol_ = MakeComObject<kelo::app::testing::FakeProtocolEngine>();
  kelo::app::testing::FakeCommandBus bus_;
  CKeloApp app_;
  // Built from a reference into app_, so it has to be declared after app_.
  PasswordChangeDialogs dialogs_{app_.Engines()};
  RecordingBoxes boxes_;
};

TEST_F(UserDialogs, TheLogInOffersTheUsersRemembersTheChoiceAndTheEngineChecksThePassword) {
  CProfileSettings::SetLastUser("do");
  // Made with new and ended with Destroy, as wxWidgets wants it for a top-level window: it is
  // deleted later, once its pending events are through.
  auto* dialog = new CDialogLogin(app_.Engines());
  ASSERT_TRUE(dialog->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
  Settle();
  EXPECT_EQ(FromWx(dialog->GetTitle()).str(), Text(4600));
  wxChoice* combo = dialog->GetCombo();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(Entries(combo), (std::vector<std::string>{"Doe, John", "Dorn, Carl"}));
  // The remembered name is a prefix of both, in another case: the first of them.
  EXPECT_EQ(FromWx(combo->GetStringSelection()).str(), "Doe, John");
  const wxString group = dialog->GetControlAs<wxStaticText>(CDialogUserList::kIdUserGroup)->GetLabel();
  EXPECT_EQ(group, ToWx(CKeloStoreUser(user_).GetGroupName()));
  EXPECT_FALSE(group.empty());
  ASSERT_TRUE(Screenshot(dialog, "log-in"));
  PressOk(dialog);
  EXPECT_FALSE(dialog->IsShown());
  // OK replaces the remembered prefix "do" with the full name of the user chosen.
  EXPECT_STREQ(CProfileSettings::GetLastUser(), "Doe, John");
  // The pointer holds its own reference, so the chosen user can still be used after the dialog is
  // destroyed.
  CComPtr<IDispatch> chosen = dialog->GetChosen();
  ASSERT_TRUE(chosen);
  dialog->Destroy();

  // The chosen user logs in as the core does it: the right password opens
  // the key, a wrong or an empty one does not and asks Retry or Cancel.
  dialogs_.login_ok = true;
  dialogs_.login_user = chosen;
  // One log-in with two attempts: "wrong" fails and the box is answered with Retry, the empty
  // password fails and the box is answered with Cancel, which ends it. That makes two boxes and no
  // user.
  host_->answers = {"wrong", ""};
  dialogs_.box_answers = {kelo::app::IDRETRY, kelo::app::IDCANCEL};
  EXPECT_FALSE(app_.Login());
  EXPECT_EQ(dialogs_.boxes.size(), 2u);
  EXPECT_STRNE(app_.GetUserNameA(), "Doe, John");
  host_->answers = {kUserPassword};
  EXPECT_TRUE(app_.Login());
  EXPECT_STREQ(app_.GetUserNameA(), "Doe, John");
}

TEST_F(UserDialogs, RepeatedWrongPasswordsDelayTheNextAttempt) {
  for (int attempt = 0; attempt < 5; ++attempt) EXPECT_FALSE(Opens("wrong"));
  // The five failures have left delays of their own in the host. They are dropped so that the next
  // attempt's is the single one in the list.
  host_->delays.clear();
  EXPECT_FALSE(Opens("wrong"));
  ASSERT_EQ(host_->delays.size(), 1u);
  // The delay counts the failures before this attempt, five, and not this one.
  EXPECT_EQ(host_->delays[0], CKeloStoreFilePassWord::DelayForFailures(5));
  EXPECT_GT(host_->delays[0], 0u);
  // The right password is still taken and clears the count.
  EXPECT_TRUE(Opens(kUserPassword));
  host_->delays.clear();
  EXPECT_FALSE(Opens("wrong"));
  // Zero again, as for a first failure: the right password just before has reset the count.
  EXPECT_EQ(host_->delays, (std::vector<ULONG>{0}));
}

TEST_F(UserDialogs, APasswordChangeThatBreaksARuleSaysSoAndStaysOpenACorrectOneIsStored) {
  auto* dialog = new CDialogPasswordChange(app_.Engines());
  dialog->SetUser(user_);
  ASSERT_TRUE(dialog->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
  Settle();
  EXPECT_EQ(FromWx(dialog->GetTitle()).str(), Text(4601));
  EXPECT_EQ(FromWx(dialog->GetCombo()->GetStringSelection()).str(), "Doe, John");
  ASSERT_TRUE(Screenshot(dialog, "password-change"));

  struct Attempt {
    const char* old_password;
    const char* new_password;
    const char* repetition;
  };
  // The same password again, a repetition that differs, a wrong old one.
  const Attempt refused[] = {
      {kUserPassword, kUserPassword, kUserPassword},
      {kUserPassword, "Fresh-One-7", "Fresh-One-8"},
      {"wrong", "Fresh-One-7", "Fresh-One-7"},
  };
  // All three attempts use the same open dialog, so this also shows that a refusal leaves it fit
  // for another try. Boxes and answers are set anew each time, as the last attempt has used them
  // up.
  for (const Attempt& attempt : refused) {
    SCOPED_TRACE(attempt.new_password);
    boxes_.texts.clear();
    host_->answers = {attempt.old_password};
    host_->new_password = attempt.new_password;
    host_->repetition = attempt.repetition;
    PressOk(dialog);
    EXPECT_TRUE(dialog->IsShown());
    ASSERT_EQ(boxes_.texts.size(), 1u);
    // 6621, then the engine's reason on a line of its own.
    EXPECT_EQ(boxes_.texts[0].rfind(Text(6621) + "\r\n", 0), 0u) << boxes_.texts[0];
    // The 2 is the line break after the first text; something has to follow it, so a refusal
    // without a reason fails here.
    EXPECT_GT(boxes_.texts[0].size(), Text(6621).size() + 2) << boxes_.texts[0];
    EXPECT_EQ(boxes_.icons.back(), kelo::ui::MB_ICONWARNING);
  }
  // Tested before the good change: a refused attempt must have left the old password as it was.
  EXPECT_TRUE(Opens(kUserPassword));

  // The last refusal left its warning in the list, and the comparison below wants the message of
  // success alone.
  boxes_.texts.clear();
  host_->answers = {kUserPassword};
  host_->new_password = host_->repetition = "Fresh-One-7";
  PressOk(dialog);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(boxes_.texts, (std::vector<std::string>{Text(6622)}));
  EXPECT_EQ(boxes_.icons.back(), kelo::ui::MB_ICONINFORMATION);
  dialog->Destroy();
  EXPECT_FALSE(Opens(kUserPassword));
  EXPECT_TRUE(Opens("Fresh-One-7"));
}

// Nobody logged in, as after a start: the user who logged in last is
// chosen, else the first of the list, so that OK changes someone's password.
TEST_F(UserDialogs, WithNobodyGivenThePasswordChangeChoosesTheUserWhoLoggedInLast) {
  const struct {
    const char* last_user;
    const char* chosen;
  } cases[] = {{"Dorn, Carl", "Dorn, Carl"}, {"Nobody Known", "Doe, John"}, {"", "Doe, John"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last_user);
    CProfileSettings::SetLastUser(c.last_user);
    auto* dialog = new CDialogPasswordChange(app_.Engines());
    // An empty storage stands for nobody. The dialog then has to find a user by itself, which the
    // valid selection below confirms.
    dialog->SetUser(CKeloStorage());
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
    EXPECT_EQ(FromWx(dialog->GetCombo()->GetStringSelection()).str(), c.chosen);
    EXPECT_TRUE(dialog->GetSelectedStorage().IsValid());
    dialog->Destroy();
  }
}

TEST_F(UserDialogs, AUserWhoMustChangeThePasswordChangesItInTheDialogBeforeTheLogInGoesOn) {
  CKeloStoreUser user(user_);
  ASSERT_TRUE(user.SetMustChangePassword(true, false));
  // The mark is set and committed before the log-in, which has to find it and ask for the change
  // by itself.
  ASSERT_TRUE(user_.Commit());
  dialogs_.login_ok = true;
  dialogs_.login_user = user_.GetDispatch();
  // The change (old, new), then the log-in with the new password.
  host_->answers = {kUserPassword, "Fresh-One-7"};
  host_->new_password = host_->repetition = "Fresh-One-7";
  // The log-in calls ShowPasswordChange of dialogs_, which runs the real dialog in its own modal
  // loop and presses OK, so this line returns when both the change and the log-in are through.
  EXPECT_TRUE(app_.Login());
  EXPECT_EQ(dialogs_.password_changes, 1);
  EXPECT_EQ(dialogs_.preselected, "Doe, John");
  EXPECT_TRUE(dialogs_.screenshot_written);
  EXPECT_EQ(boxes_.texts, (std::vector<std::string>{Text(6622)}));
  // The change has to take the mark away, or the next log-in would ask for a new password again.
  EXPECT_FALSE(CKeloStoreUser(user_).MustChangePassword());
  EXPECT_STREQ(app_.GetUserNameA(), "Doe, John");
}

TEST_F(UserDialogs, CancelLeavesTheRememberedUserAndThePasswordAlone) {
  CProfileSettings::SetLastUser("Nobody Known");
  for (int kind = 0; kind < 2; ++kind) {
    CDialogUserList* dialog = kind == 0 ? static_cast<CDialogUserList*>(new CDialogLogin(app_.Engines()))
                                        : static_cast<CDialogUserList*>(new CDialogPasswordChange(app_.Engines()));
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
    // A remembered name that matches nobody selects the first entry.
    if (kind == 0) {
      EXPECT_EQ(dialog->GetCombo()->GetSelection(), 0);
    }
    // The selection is moved off the first entry, so a dialog that stored its choice on Cancel
    // would leave "Dorn, Carl" in the profile.
    dialog->GetCombo()->SetSelection(1);
    wxCommandEvent cancel(wxEVT_BUTTON, IDCANCEL);
    cancel.SetEventObject(dialog->GetControl(IDCANCEL));
    dialog->GetControl(IDCANCEL)->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_TRUE(WaitUntil([&] { return !dialog->IsShown(); }, 5000));
    EXPECT_EQ(dialog->GetReturnCode(), IDCANCEL);
    dialog->Destroy();
  }
  EXPECT_STREQ(CProfileSettings::GetLastUser(), "Nobody Known");
  // Counted before Opens is called, as that makes the engine ask for a password itself.
  EXPECT_EQ(host_->forms, 0);
  EXPECT_TRUE(Opens(kUserPassword));
}

// ---- the release ------------------------------------------------------------

namespace fs = std::filesystem;

// Registers a plug-in of the build into the registry of the profile in use.
void RegisterPlugin(const char* module) {
  // The link leads to the running test program, and the registration tool and the plug-in are
  // looked for in the same folder, whatever the working directory is.
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string command = (bin / "kelo_regsvr").string() + " '" + (bin / module).string() + "' >/dev/null";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code: whether the command ended by itself has
  // to be asked before its code can be read. The message carries the whole command, so it can be
  // run by hand.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
}

// The real security engine, except that the certificate states of users,
// which it does not compute yet, are the test's.
class StatedSecurity : public ComObject<IEngineSecurity> {
 public:
  // The real engine is held with a reference of its own, so it lives as long as this wrapper does.
  explicit StatedSecurity(CComEngineSecurity* real) : real_(real) {}
  std::map<std::string, ULONG> states;  // by "Last, First"

  // The four methods for calls by name are refused, so this object can be used just through the
  // engine interface itself.
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT put_LocaleID(ULONG id) override { return real_->put_LocaleID(id); }
  HRESULT get_LocaleID(ULONG* id) override { return real_->get_LocaleID(id); }
  HRESULT SetNoticeObject(IDispatch* notice) override { return real_->SetNoticeObject(notice); }
  HRESULT BootUp() override { return real_->BootUp(); }
  HRESULT ShutDown() override { return real_->ShutDown(); }
  HRESULT Maintenance() override { return real_->Maintenance(); }
  HRESULT CheckUp(VARIANT* result) override { return real_->CheckUp(result); }
  // Users are answered from the table, and whatever else is validated, such as a record, goes to
  // the real engine. A user who is not in the table gets state 0.
  HRESULT Validate(IDispatch* storage, VARIANT parent, VARIANT* result, VARIANT* hint) override {
    const CKeloStorage subject(storage);
    if (!CKeloStoreUser::IsKindOf(subject)) return real_->Validate(storage, parent, result, hint);
    ++user_validations;
    CKeloStoreUser user(subject);
    // The key has to be the form GetFullName(true) gives, "Doe, John"; a name in another form
    // would not be found and count as state 0.
    const auto found = states.find(user.GetFullName(true).str());
    const ULONG state = found == states.end() ? 0 : found->second;
    // As the engine does: the state is computed and stored with the certificate.
    CManagedObjectPtr<CKeloStoreStrongRoom> room = user.GetStrongRoom(true, false);
    CManagedObjectPtr<CKeloStoreCertificate> certificate = room ? room->GetCertificate(true, false) : nullptr;
    if (!certificate) return E_FAIL;
    // The property is made just when it is missing, so a second validation overwrites the state
    // and does not add another property.
    CKeloProperty stored = certificate->GetStorage().GetProperty(CKeloStoreCertificate::STATE, sofNoCreate);
    if (!stored.IsValid()) stored = certificate->GetStorage().CreateProperty(CKeloStoreCertificate::STATE, sofNone);
    if (!stored.SetValueULong(state, false, true)) return E_FAIL;
    // The caller may pass no result; the state is stored with the certificate all the same.
    if (result) *result = CComVariant(static_cast<unsigned int>(state), VT_UI4);
    return S_OK;
  }
  HRESULT GetPossibleOperations(IDispatch* storage, ULONG* operations) override {
    return real_->GetPossibleOperations(storage, operations);
  }
  HRESULT CreateCertificate(VARIANT parent, IDispatch* child) override { return real_->CreateCertificate(parent, child); }
  HRESULT DisplayCertificate(IDispatch* storage, LONG window) override { return real_->DisplayCertificate(storage, window); }
  HRESULT RenewCertificate(VARIANT parent, IDispatch* child) override { return real_->RenewCertificate(parent, child); }
  HRESULT GetSession(IDispatch* company, IDispatch* user, IDispatch** session) override {
    return real_->GetSession(company, user, session);
  }
  HRESULT ChangePassword(IDispatch* who) override { return real_->ChangePassword(who); }
  HRESULT GetCertificateAttribute(VARIANT base, ULONG type, BSTR* name) override {
    return real_->GetCertificateAttribute(base, type, name);
  }
  HRESULT Pack(IDispatch* source, IDispatch* stream, BSTR id) override { return real_->Pack(source, stream, id); }
  HRESULT Verify(IDispatch* source, IDispatch* stream, BSTR id) override { return real_->Verify(source, stream, id); }
  // Lets a test see that a step asked for the state again instead of using the one it had.
  int user_validations = 0;

 private:
  CComPtr<CComEngineSecurity> real_;
};

class RecordFile : public kelo::store::CKeloStoreFile {
 public:
  // Gives the root storage of a new file the class of a record, which is what makes the file a
  // record for code that asks for the class.
  bool InitNewFile() override { return storage_.SetClass(CKeloStoreRecord::GetClassId()); }
};

std::string FileBytes(const fs::path& path) {
  // A file that cannot be opened gives an empty string and no error, so two unreadable files would
  // compare equal. The caller has to check that the first reading is not empty.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A record of a cycle that has not passed (2), its device's users, and the
// property view of the window tests in this profile's registry.
class ReleaseDialogs : public UserDialogs {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(UserDialogs::SetUp());
    ASSERT_NO_FATAL_FAILURE(RegisterPlugin("dialogs_test_views.so"));

    stated_ = MakeComObject<StatedSecurity>(engine_.Get());
    // The id is added a second time so that the application gets the wrapper from here on. The
    // tests still reach the real engine through engine_.
    engines_->Add(kelo::engines::kProgIdEngineSecurity, static_cast<IEngineSecurity*>(stated_.Get()));
    // Just John Doe has a valid certificate. Carl Dorn is not in the table, gets state 0 and so
    // appears in the wizard with a remark behind his name.
    stated_->states = {{"Doe, John", kelo::security::csValidated}};

    record_path_ = folder_.path() / "cycle.vdr";
    // Opened as a new file, so its root gets the record class through InitNewFile before the
    // device is added below.
    ASSERT_TRUE(record_.Open(record_path_.c_str(), smfSingleWriter, true));
    const CKeloStorage root = record_.GetStorage();
    CKeloStorage device = root.CreateStorage(CKeloStoreDevice::GetStorageName(), sofNone);
    ASSERT_TRUE(device.SetClass(CKeloStoreDevice::GetClassId()));
    CKeloStoreDevice store(device);
    CManagedObjectPtr<CKeloStoreDeviceInformation> information = store.GetDeviceInformation(true, false);
    ASSERT_TRUE(information);
    ASSERT_TRUE(information->GetStorage()
                    .CreateProperty(CKeloStoreDeviceInformation::DEVICE_NAME, sofNone)
                    .SetValueString("Autoclave B", false, true));
    CManagedObjectPtr<CKeloStoreClearing> clearing = store.GetClearing(true, false);
    // The defaults come first and the two values after them, so that rating and passed end up as
    // 2, a cycle that has not passed.
    ASSERT_TRUE(clearing && clearing->SetDefaults(CKeloStoreClearing::TYPE_RECORD));
    for (ULONG id : {CKeloStoreClearing::RATING, CKeloStoreClearing::PASSED})
      ASSERT_TRUE(clearing->GetStorage().CreateProperty(id, sofNone).SetValueULong(2, false, true));
    // Written to the file now, so a test that compares the file's bytes later starts from a
    // finished record.
    ASSERT_TRUE(root.Commit());
  }
  void TearDown() override {
    // Attaching an empty storage lets go of the record file while the base class still has
    // everything in place.
    record_.Attach(CKeloStorage());
    UserDialogs::TearDown();
  }

  // Both users join the group, by name.
  void JoinGroup(const CString& name) {
    CComVariant list;
    ASSERT_TRUE(kelo::app::GetUserListFromEngine(&list, 0));
    // The group is changed in each user's storage and then validated by the engine. Nothing is
    // committed here; LeaveGroups and GrantRelease do that.
    ForEachListEntry(list, [&](long, const CKeloStorage& entry) {
      CKeloStoreUser(entry).SetPropertyText(CKeloStoreUser::GROUP, name, false);
      CComVariant result, hint;
      EXPECT_EQ(users_->Validate(entry.GetDispatch(), &result, &hint), S_OK);
    });
  }

  // The file's first user is its administrator, whose group may release:
  // both users leave their groups, and with them every right.
  void LeaveGroups() {
    ASSERT_NO_FATAL_FAILURE(JoinGroup(""));
    // The commit is needed before a log-in, which takes the user's rights from the group the
    // engine knows.
    ASSERT_EQ(users_->Commit(), S_OK);
  }

  // Both users join the administrators, and every group may release records.
  void GrantRelease() {
    ASSERT_NO_FATAL_FAILURE(JoinGroup("Administration"));
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->GetGroups(&made), S_OK);
    CKeloStoreGroups groups{CKeloStorage(made.Get())};
    int granted = 0;
    // The groups object keeps the cursor, so GetFirst has to come before GetNext. Every group gets
    // the right, so it does not matter which one the users are in.
    for (CManagedObjectPtr<CKeloStoreGroup> group = groups.GetFirst(); group; group = groups.GetNext()) {
      CManagedObjectPtr<CKeloStorePermissions> permissions = group->GetPermissions(true, false, group->GetType());
      ASSERT_TRUE(permissions);
      const CKeloStorage all = permissions->GetStorage();
      // Storage and property are each looked up first and made when they are missing, so the
      // helper also works on a group that already has an entry and can run twice in a test.
      CKeloStorage object = all.GetStorage(CKeloStoreObjectRecord::GetStorageName(), sofNone);
      if (!object.IsValid()) object = all.CreateStorage(CKeloStoreObjectRecord::GetStorageName(), sofNone);
      CKeloProperty right = object.GetProperty(CKeloStoreObjectRecord::VALIDATE, sofNoCreate);
      if (!right.IsValid()) right = object.CreateProperty(CKeloStoreObjectRecord::VALIDATE, sofNone);
      ASSERT_TRUE(right.SetValueULong(kelo::user::kRightYes, false, true));
      ++granted;
    }
    // Without this a list with no groups would pass the loop above unseen, and the tests would
    // fail much later with an empty user list.
    ASSERT_GT(granted, 0);
    ASSERT_EQ(users_->Commit(), S_OK);
  }
  void LogInDoe() {
    // login_ok stays true after this. A test that wants the next log-in declined has to set it to
    // false itself, and one that logs in again needs a new password answer.
    dialogs_.login_ok = true;
    dialogs_.login_user = user_.GetDispatch();
    host_->answers = {kUserPassword};
    ASSERT_TRUE(app_.Login());
  }

  // RunWizard fills most of this before `act` runs, so the fields show the page as it opened.
  // finish_refused_first and renewed are set by a test's own `act`, and chosen when the wizard has
  // returned.
  struct WizardRun {
    std::vector<std::string> users;
    std::string selected;
    std::string status;
    wxColour status_colour;
    bool users_shown = false;
    std::string message;
    bool finish_refused_first = false;
    std::string renewed;
    std::string footer;  // what the page says after `act`
    CKeloStorage chosen;
  };
  // Runs the wizard as the record document does; `act` looks at the page
  // and ends it (Finish or Cancel) from inside the modal loop.
  WizardRun RunWizard(const std::string& screenshot,
                      const std::function<void(CPropertySheet*, CPropertyPageClearing*, WizardRun&)>& act) {
    WizardRun run;
    // The wizard blocks in its modal loop, so the work on it is queued first and runs inside that
    // loop. The references it takes stay good, as this function does not return before the wizard
    // does.
    wxTheApp->CallAfter([&] {
      wxWindow* top = nullptr;
      WaitUntil([&] {
        // The wizard is made inside RunClearingWizard, which hands out no pointer to it, so it is
        // looked for among the program's top-level windows, and one that is not on the screen yet
        // does not count.
        for (wxWindow* window : wxTopLevelWindows)
          if (dynamic_cast<CWizardClearing*>(window) && window->IsShownOnScreen()) top = window;
        return top != nullptr;
      });
      auto* wizard = dynamic_cast<CWizardClearing*>(top);
      if (!wizard) {
        ADD_FAILURE() << "the release wizard did not show";
        return;
      }
      Settle();
      auto* page = dynamic_cast<CPropertyPageClearing*>(wizard->GetActivePage());
      if (!page) {
        // Without a page there is nothing to read, but the wizard has to be ended all the same, or
        // its modal loop would hold the test.
        wizard->PressButton(IDCANCEL);
        return;
      }
      // The page shows either the list of users or a message in its place, so the wait ends with
      // whichever comes; waiting for the list alone would run into the timeout when nobody may
      // release.
      WaitUntil([&] { return page->GetUsers()->IsShown() || page->GetControl(CPropertyPageClearing::kIdMessage)->IsShown(); });
      Settle();
      for (unsigned int i = 0; i < page->GetUsers()->GetCount(); ++i)
        run.users.push_back(FromWx(page->GetUsers()->GetString(i)).str());
      run.selected = FromWx(page->GetUsers()->GetStringSelection()).str();
      auto* status = page->GetControlAs<wxStaticText>(CPropertyPageClearing::kIdStatus);
      run.status = FromWx(status->GetLabel()).str();
      run.status_colour = status->GetForegroundColour();
      run.users_shown = page->GetUsers()->IsShown();
      run.message = FromWx(page->GetControlAs<wxStaticText>(CPropertyPageClearing::kIdMessage)->GetLabel()).str();
      EXPECT_TRUE(Screenshot(wizard, screenshot));
      act(wizard, page, run);
      // A Finish that was refused leaves the wizard to be cancelled.
      Settle();
      // Still shown means that `act` did not end it. The footer, which gives the reason, is read
      // before Cancel, since the page goes with the wizard. An `act` that cancels by itself has to
      // read the footer itself.
      if (wizard->IsShown()) {
        if (auto* footer = page->GetControlAs<wxStaticText>(kIdFooter))
          run.footer = FromWx(footer->GetLabelText()).str();
        wizard->PressButton(IDCANCEL);
      }
    });
    run.chosen = RunClearingWizard(AuditServices{app_.Engines(), app_}, record_.GetStorage(), nullptr);
    return run;
  }
  static void Finish(CPropertySheet* wizard, CPropertyPageClearing*, WizardRun&) {
    // True says that the press was taken, not that the wizard closed: with nobody to release the
    // press is taken as well, and the wizard stays open with a reason in its footer.
    EXPECT_TRUE(wizard->PressButton(ID_WIZFINISH));
  }
  static void Cancel(CPropertySheet* wizard, CPropertyPageClearing*, WizardRun&) { wizard->PressButton(IDCANCEL); }

  CComPtr<StatedSecurity> stated_;
  fs::path record_path_;
  RecordFile record_;
};

TEST_F(ReleaseDialogs, AReleasedRecordIsSignedByTheChosenUserAndTheSignatureValidates) {
  ASSERT_NO_FATAL_FAILURE(GrantRelease());
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  const WizardRun run = RunWizard("release-wizard", Finish);
  // Only John Doe's certificate is valid; the record has not passed.
  EXPECT_EQ(run.users, (std::vector<std::string>{"Doe, John", "Dorn, Carl (" + Text(4952) + ")"}));
  EXPECT_EQ(run.selected, "Doe, John");
  EXPECT_TRUE(run.users_shown);
  EXPECT_EQ(run.status, Text(7301));
  EXPECT_EQ(run.status_colour, ToWxColour(CProfileSettings::GetColorReleaseNo()));
  ASSERT_TRUE(run.chosen.IsValid());
  EXPECT_EQ(CKeloStoreUser(run.chosen).GetFullName(true), "Doe, John");
  // The release remembers its user under a key of its own, apart from the name of the last log-in.
  EXPECT_STREQ(CProfileSettings::GetProfileString("Surface\\Dialogs\\Clearing", "LuRecord", ""), "Doe, John");

  // The record document's part: the chosen user logs in with the password
  // and the security engine signs (its session does not write the release
  // fields yet).
  kelo::app::CUserSession::Holder release;
  // The log-in has used up its answer, and the release asks for the password again.
  host_->answers = {kUserPassword};
  ASSERT_TRUE(kelo::app::CUserSession::CreateForUser(release, run.chosen.GetDispatch(), kelo::app::kSessionRetry));
  // A plain pointer into the session that `release` holds, so `release` has to live until the
  // signing is done.
  ISecuritySession* signer = kelo::app::CUserSession::GetSecuritySessionOf(release);
  ASSERT_NE(signer, nullptr);
  const CComVariant subject(record_.GetStorage().GetDispatch());
  CComVariant unused;
  ASSERT_EQ(signer->Sign(subject, &unused), S_OK);
  ASSERT_TRUE(record_.GetStorage().Commit());
  CComVariant state, hint;
  // Asked of the real engine with the company as parent, so the signature is checked by the real
  // code and not by the table of states.
  EXPECT_EQ(engine_->Validate(record_.GetStorage().GetDispatch(), CComVariant(company_.GetDispatch()), &state, &hint),
            S_OK);
}

TEST_F(ReleaseDialogs, SwitchingThePassedValueInTheViewChangesTheStatusLineAtOnce) {
  ASSERT_NO_FATAL_FAILURE(GrantRelease());
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  std::string status;
  wxColour colour;
  const WizardRun run = RunWizard("release-wizard-passed", [&](CPropertySheet* wizard, CPropertyPageClearing* page,
                                                               WizardRun&) {
    CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record_.GetStorage()).GetDevice();
    CManagedObjectPtr<CKeloStoreClearing> clearing = device ? device->GetClearing(false, false) : nullptr;
    // A failed ASSERT leaves just this lambda. RunWizard then finds the wizard still open and
    // cancels it, so the test ends instead of hanging.
    ASSERT_TRUE(clearing);
    CKeloProperty passed = clearing->GetStorage().GetProperty(CKeloStoreClearing::PASSED, sofNoCreate);
    // The value goes from 2 to 1 in the storage, but the page hears of it through the view's
    // event, which is fired below.
    ASSERT_TRUE(passed.SetValueULong(1, false, true));
    // Plain VARIANT values that are not cleared: the item borrows the property's pointer without a
    // reference of its own, so `passed` has to live until the call is over.
    VARIANT type{}, item{};
    type.vt = VT_UI4;
    type.ulVal = 11;  // changed by the user
    item.vt = VT_DISPATCH;
    item.pdispVal = static_cast<IDispatch*>(passed.GetInterface());
    ASSERT_EQ(CallMethod(page->GetView(), u"FireChanged", {type, item}), S_OK);
    Settle();
    auto* line = page->GetControlAs<wxStaticText>(CPropertyPageClearing::kIdStatus);
    status = FromWx(line->GetLabel()).str();
    colour = line->GetForegroundColour();
    wizard->PressButton(IDCANCEL);
  });
  // The run's own status was read before the change and still says not passed; the one read inside
  // the lambda is the new one.
  EXPECT_EQ(run.status, Text(7301));
  EXPECT_EQ(status, Text(7300));
  EXPECT_EQ(colour, ToWxColour(CProfileSettings::GetColorReleaseYes()));
}

// "ComboAsRadio" shows the rating and the passed value as radio buttons;
// without it the view keeps its own row kinds.
TEST_F(ReleaseDialogs, ComboAsRadioTurnsRatingAndPassedIntoRadioButtons) {
  ASSERT_NO_FATAL_FAILURE(GrantRelease());
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  // The answer expected from the test's view, one "id=3" for each of the two rows, the rating
  // first.
  const std::string radio = std::to_string(CKeloStoreClearing::RATING) + "=3 " +
                            std::to_string(CKeloStoreClearing::PASSED) + "=3";
  for (bool as_radio : {false, true}) {
    SCOPED_TRACE(as_radio);
    // Set before the wizard is opened, as the page passes it to the view when it sets up its rows.
    CProfileSettings::SetComboAsRadio(as_radio);
    // A start value the view cannot give, so a view that was not asked differs from one that
    // answers with an empty text, which is the right answer without radio buttons.
    std::string accessories = "<not asked>";
    RunWizard(as_radio ? "release-wizard-radio" : "release-wizard-combo",
              [&](CPropertySheet* wizard, CPropertyPageClearing* page, WizardRun&) {
                CComVariant answer;
                if (SUCCEEDED(CallMethod(page->GetView(), u"Accessories", {}, &answer)) && answer.vt == VT_BSTR)
                  accessories = CString(answer.bstrVal).str();
                wizard->PressButton(IDCANCEL);
              });
    EXPECT_EQ(accessories, as_radio ? radio : "");
  }
}

TEST_F(ReleaseDialogs, ACertificateDueForRenewalDoesNotRelease) {
  ASSERT_NO_FATAL_FAILURE(GrantRelease());
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  // The count is compared after the first run, to show that the wizard had the certificates
  // validated and did not go by an older state.
  const int before = stated_->user_validations;
  stated_->states["Doe, John"] = kelo::security::csRenewalRecommended;
  // The logged-in user now fails as well: no choice is offered.
  WizardRun run = RunWizard("release-wizard-refused", Cancel);
  EXPECT_FALSE(run.users_shown);
  EXPECT_NE(run.message.find(Text(4951)), std::string::npos);
  EXPECT_FALSE(run.chosen.IsValid());
  EXPECT_GT(stated_->user_validations, before);

  // Valid when the wizard opens, due for renewal when Finish is pressed:
  // the wizard stays open and the entry shows the state.
  stated_->states["Doe, John"] = kelo::security::csValidated;
  // The parameter hides the outer run: it is RunWizard's own result, and what is stored in it
  // reaches the test through the return value.
  run = RunWizard("release-wizard-renewal", [this](CPropertySheet* wizard, CPropertyPageClearing* page, WizardRun& run) {
    // Changed while the wizard is open, so a wizard that trusted the state from its start would
    // let this Finish through.
    stated_->states["Doe, John"] = kelo::security::csRenewalRecommended;
    wizard->PressButton(ID_WIZFINISH);
    Settle();
    run.finish_refused_first = wizard->IsShown();
    run.renewed = FromWx(page->GetUsers()->GetStringSelection()).str();
    // Read here because this lambda cancels the wizard itself, and RunWizard reads the footer just
    // from one still open.
    run.footer = FromWx(page->GetControlAs<wxStaticText>(kIdFooter)->GetLabelText()).str();
    wizard->PressButton(IDCANCEL);
  });
  EXPECT_TRUE(run.finish_refused_first);
  EXPECT_EQ(run.renewed, "Doe, John (" + Text(4952) + ")");
  EXPECT_EQ(run.footer, Text(4954));
  EXPECT_FALSE(run.chosen.IsValid());
}

// After a restart nobody is logged in: the release first offers the log-in,
// and the user who logs in is offered as the releaser. Declining it with
// nobody logged in is a cancel; a logged-in user without the right who
// declines still reaches the wizard, which names the releaser.
TEST_F(ReleaseDialogs, WithNobodyWhoMayReleaseLoggedInTheLogInIsOfferedFirst) {
  ASSERT_NO_FATAL_FAILURE(LeaveGroups());
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  // Log-ins so far: one by LogInDoe. The wizard's offer, now declined, is the second, and as Doe
  // is logged in without the right the wizard still opens, with an empty list.
  dialogs_.login_ok = false;
  const WizardRun declined = RunWizard("release-wizard-login-declined", Cancel);
  EXPECT_EQ(dialogs_.logins, 2);
  EXPECT_TRUE(declined.users.empty());

  app_.OnFileLogout();
  ASSERT_NO_FATAL_FAILURE(GrantRelease());
  // Called without RunWizard: nobody is logged in and the log-in is declined, so no wizard opens
  // and there would be nothing for the queued call to find.
  EXPECT_FALSE(RunClearingWizard(AuditServices{app_.Engines(), app_}, record_.GetStorage(), nullptr).IsValid());
  EXPECT_EQ(dialogs_.logins, 3);

  dialogs_.login_ok = true;
  // The host needs a new password, as this time the offered log-in is accepted and goes through
  // the engine.
  host_->answers = {kUserPassword};
  const WizardRun run = RunWizard("release-wizard-after-login", Finish);
  EXPECT_EQ(dialogs_.logins, 4);
  EXPECT_EQ(run.selected, "Doe, John");
  EXPECT_TRUE(run.chosen.IsValid());
}

TEST_F(ReleaseDialogs, WithoutTheReleaseRightNobodyIsOfferedAndCancelLeavesTheFileAsItWas) {
  ASSERT_NO_FATAL_FAILURE(LeaveGroups());
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  // The file is let go before its bytes are read and opened again after, this time as an existing
  // file, so that the comparison is made with what is on the disk.
  record_.Attach(CKeloStorage());
  const std::string bytes = FileBytes(record_path_);
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(record_.Open(record_path_.c_str(), smfSingleWriter, false));
  const WizardRun refused = RunWizard("release-wizard-no-right", Finish);
  EXPECT_TRUE(refused.users.empty());
  // Finish with nobody selected is refused with a text in the footer, and RunWizard then cancels
  // the wizard.
  EXPECT_EQ(refused.footer, Text(4953));
  EXPECT_FALSE(refused.chosen.IsValid());

  // The right is given while Doe stays logged in, and the next wizard already offers users: it
  // asks for the rights when it opens.
  ASSERT_NO_FATAL_FAILURE(GrantRelease());
  const WizardRun cancelled = RunWizard("release-wizard-cancelled", Cancel);
  EXPECT_FALSE(cancelled.users.empty());
  EXPECT_FALSE(cancelled.chosen.IsValid());
  record_.Attach(CKeloStorage());
  // Byte for byte the same after a refused and a cancelled run, so neither wrote to the record,
  // not even the same values again.
  EXPECT_EQ(FileBytes(record_path_), bytes);
}


// The release page over the build's property view, its release section
// described as a device describes it.
class ReleaseInTheView : public ReleaseDialogs {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ReleaseDialogs::SetUp());
    ASSERT_NO_FATAL_FAILURE(RegisterPlugin("view_property.so"));
    CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record_.GetStorage()).GetDevice();
    CManagedObjectPtr<CKeloStoreClearing> clearing = device ? device->GetClearing(false, false) : nullptr;
    ASSERT_TRUE(clearing);
    const CKeloStorage section = clearing->GetStorage();
    // The caption and the two rows below exist since the base class's SetUp, so they are looked up
    // without creating them.
    section.GetProperty(CKeloStoreClearing::CAPTION, sofNoCreate).SetName("Release");
    for (auto [id, name] : {std::pair{ULONG{CKeloStoreClearing::RATING}, "Process evaluation"},
                            std::pair{ULONG{CKeloStoreClearing::PASSED}, "Product release"}}) {
      CKeloProperty row = section.GetProperty(id, sofNoCreate);
      row.SetName(name);
      row.SetDisplay(kelo::storage::spdRecord | kelo::storage::spdPrint);
      row.SetControl(kelo::storage::spcCombo);
      row.SetType(kelo::storage::sptEnum);
      row.SetUi(kelo::storage::spuRequired);
      // The stored number picks the line, counted from 0: 1 is "Yes" and 2 is "No". The record
      // holds 2, so the list opens on "No" with "Yes" right above it.
      row.SetFormat("Unknown\nYes\nNo\nUnknown");
    }
    ASSERT_TRUE(record_.GetStorage().Commit());
  }
};

// The product release chosen with the keys in its row's list, as a user
// who does not reach for the mouse chooses it: the status line says what
// the value now shown means, each time it changes.
TEST_F(ReleaseInTheView, TheStatusLineFollowsThePassedValueChosenWithTheKeys) {
  ASSERT_NO_FATAL_FAILURE(GrantRelease());
  ASSERT_NO_FATAL_FAILURE(LogInDoe());
  struct Shown {
    std::string status;
    wxColour colour;
  };
  std::vector<Shown> shown;
  RunWizard("release-keys", [&](CPropertySheet* wizard, CPropertyPageClearing* page, WizardRun&) {
    using kelo::ui::testing::PressKey;
    auto* line = page->GetControlAs<wxStaticText>(CPropertyPageClearing::kIdStatus);
    const auto keep = [&] { shown.push_back({FromWx(line->GetLabel()).str(), line->GetForegroundColour()}); };
    kelo::ui::CViewControlHost* host = page->GetEmbedded(CPropertyPagePropView::kIdView);
    // The row has to have the focus before Enter, which opens the editor of whichever row is
    // focused.
    ASSERT_TRUE(kelo::dialogs::view_input::FocusRow(host->GetWindow(), page->GetView(),
                                                    CKeloStoreClearing::GetClassId(), CKeloStoreClearing::PASSED));
    PressKey(WXK_RETURN);
    wxChoice* list = nullptr;
    // The list is known by its type: the focus may still be on the rows' window for a moment, and
    // that is no wxChoice.
    ASSERT_TRUE(WaitUntil([&] { return (list = dynamic_cast<wxChoice*>(wxWindow::FindFocus())) != nullptr; }, 5000))
        << "Enter opened no list";
    // "No", then "Yes" above it, then "No" again; Enter takes the last.
    for (const int key : {WXK_UP, WXK_DOWN}) {
      // The keys go through the real input path and arrive later, so the change of the selection
      // is waited for. Reading at once could keep the status of the value before.
      const int before = list->GetSelection();
      PressKey(key);
      ASSERT_TRUE(WaitUntil([&] { return list->GetSelection() != before; }, 5000));
      Settle();
      keep();
      EXPECT_TRUE(Screenshot(wizard, "release-keys-" + list->GetStringSelection().utf8_string()));
    }
    PressKey(WXK_UP);
    PressKey(WXK_RETURN);
    // Enter closes the list and leaves the value chosen last, so the status is read once more with
    // the list gone.
    ASSERT_TRUE(WaitUntil([&] { return !list->IsShown(); }, 5000));
    keep();
    wizard->PressButton(IDCANCEL);
  });
  const wxColour yes = ToWxColour(CProfileSettings::GetColorReleaseYes());
  const wxColour no = ToWxColour(CProfileSettings::GetColorReleaseNo());
  // An ASSERT, since a failure inside the lambda leaves fewer entries and the lines below would
  // read past the end. From "No" the keys up, down and up give yes, no and yes.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].status, Text(7300));
  EXPECT_EQ(shown[0].colour, yes);
  EXPECT_EQ(shown[1].status, Text(7301));
  EXPECT_EQ(shown[1].colour, no);
  EXPECT_EQ(shown[2].status, Text(7300));
  EXPECT_EQ(shown[2].colour, yes);
}

}  // namespace

// ---- the release settings page ------------------------------------------------

namespace {

using kelo::app::testing::FakeEngineHost;
using kelo::app::testing::FakeSecurityEngine;
using kelo::app::testing::FakeUserEngine;

// A sheet with the one page under test. The rights are kept by reference, so the application that
// gives them has to outlive the sheet.
class CSettingsSheet : public CPropertySheetDynamic {
 public:
  explicit CSettingsSheet(kelo::app::IUserRights& rights) : rights_(rights) {
    SetSheetCaption("Settings");
    SetTreeViewMode(true);
  }
  CPropertyPageSettingsClearing* page = nullptr;

 protected:
  void CreatePages() override {
    auto owned = std::make_unique<CPropertyPageSettingsClearing>(rights_);
    // The plain pointer is taken before the page is moved into the sheet, which owns it from then
    // on. If the sheet refuses the page, the pointer is set back to null, so the tests check it
    // before use.
    page = owned.get();
    if (!AddPage(std::move(owned), 1)) page = nullptr;
  }

 private:
  kelo::app::IUserRights& rights_;
};

// The application's rights come from stand-ins of the engines: the right
// to change the options is the test's to give.
class ReleaseSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    engines_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    engines_->Add(kelo::engines::kProgIdEngineSecurity, security_.Get());
    app_.SetEngineHost(engines_.Get());
  }
  // Destroyed windows are deleted when the events are worked off, which has to happen before the
  // application and the engines they use go.
  void TearDown() override { Settle(); }
  void GrantOptions() {
    // Nobody is logged in here, so the right is entered under the empty user name. A test that
    // does not call this sees the page without the right.
    users_->rights[""][{CKeloStoreObjectSettings::GetStorageName(), CPropertyPageSettingsBase::kRightChangeOptions}] =
        1;
  }
  CSettingsSheet* Open() {
    auto* sheet = new CSettingsSheet(app_);
    // EXPECT, as an ASSERT cannot stand in a function that returns a value. The caller gets the
    // sheet in either case and has to destroy it.
    EXPECT_TRUE(sheet->CreateModeless());
    EXPECT_TRUE(WaitUntil([&] { return sheet->IsShownOnScreen(); }));
    Settle();
    return sheet;
  }
  static wxCheckBox* Box(CSettingsSheet* sheet, int id) { return sheet->page->GetControlAs<wxCheckBox>(id); }
  static void Click(CSettingsSheet* sheet, int id) {
    wxCheckBox* box = Box(sheet, id);
    // In wxWidgets SetValue changes the box without sending an event, so the event is made by hand
    // with the new state in it. Without it the page would not learn of the click.
    box->SetValue(!box->GetValue());
    wxCommandEvent clicked(wxEVT_CHECKBOX, id);
    clicked.SetEventObject(box);
    clicked.SetInt(box->GetValue());
    box->GetEventHandler()->ProcessEvent(clicked);
    Settle();
  }
  struct Box3 {
    bool checked, enabled;
    // With this comparison two whole lists of states can be compared at once.
    friend bool operator==(const Box3&, const Box3&) = default;
  };
  static std::vector<Box3> States(CSettingsSheet* sheet) {
    std::vector<Box3> states;
    // The order is that of Step::after in the test below: release, PDF, printer, close window.
    for (int id : {CPropertyPageSettingsClearing::kIdRelease, CPropertyPageSettingsClearing::kIdPdf,
                   CPropertyPageSettingsClearing::kIdPrinter, CPropertyPageSettingsClearing::kIdCloseWindow})
      states.push_back({Box(sheet, id)->GetValue(), Box(sheet, id)->IsEnabled()});
    return states;
  }

  kelo::app::testing::TemporaryProfile profile_;
  CComPtr<FakeEngineHost> engines_ = MakeComObject<FakeEngineHost>();
  CComPtr<FakeUserEngine> users_ = MakeComObject<FakeUserEngine>();
  CComPtr<FakeSecurityEngine> security_ = MakeComObject<FakeSecurityEngine>();
  CKeloApp app_;
};

using Id = CPropertyPageSettingsClearing;

TEST_F(ReleaseSettings, ReleasingWritesThePdfAndNeverClosesTheWindowAClosingWindowExcludesReleasing) {
  GrantOptions();
  CProfileSettings::SetClearing(false);
  CProfileSettings::SetOutputPdf(false);
  CProfileSettings::SetOutputPrinter(false);
  CProfileSettings::SetCloseWindow(false);
  CSettingsSheet* sheet = Open();
  ASSERT_NE(sheet->page, nullptr);
  ASSERT_TRUE(Screenshot(sheet, "release-settings"));
  // Nothing has changed yet, so there is nothing to apply.
  EXPECT_FALSE(sheet->GetButton(ID_APPLY_NOW)->IsEnabled());

  struct Step {
    int click;
    std::vector<Box3> after;  // release, PDF, printer, close window
  };
  const Step steps[] = {
      {Id::kIdRelease, {{true, true}, {true, false}, {false, true}, {false, false}}},
      {Id::kIdRelease, {{false, true}, {true, true}, {false, true}, {false, true}}},
      {Id::kIdCloseWindow, {{false, false}, {true, true}, {false, true}, {true, true}}},
      {Id::kIdCloseWindow, {{false, true}, {true, true}, {false, true}, {false, true}}},
  };
  // Each step starts from the one before. Releasing on ticks the PDF and locks it, and locks the
  // close box; off again unlocks both but leaves the PDF ticked. Closing the window locks the
  // release box in turn, until it is switched off.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.click);
    Click(sheet, step.click);
    EXPECT_EQ(States(sheet), step.after);
  }
  EXPECT_TRUE(sheet->GetButton(ID_APPLY_NOW)->IsEnabled());  // the PDF box changed
  EXPECT_TRUE(sheet->PressButton(IDOK));
  Settle();
  // After the four clicks just the PDF differs from what was stored at the start, so of the four
  // values it alone is now on.
  EXPECT_FALSE(CProfileSettings::GetClearing());
  EXPECT_TRUE(CProfileSettings::GetOutputPdf());
  EXPECT_FALSE(CProfileSettings::GetOutputPrinter());
  EXPECT_FALSE(CProfileSettings::GetCloseWindow());
  sheet->Destroy();
}

TEST_F(ReleaseSettings, AForbiddenMixShowsAsStoredUntilTheFirstClick) {
  GrantOptions();
  CProfileSettings::SetClearing(true);
  CProfileSettings::SetCloseWindow(true);
  CSettingsSheet* sheet = Open();
  ASSERT_NE(sheet->page, nullptr);
  EXPECT_TRUE(Box(sheet, Id::kIdRelease)->GetValue());
  EXPECT_TRUE(Box(sheet, Id::kIdCloseWindow)->GetValue());
  // The click is on the printer box, which has no part in the conflict: any click makes the page
  // apply its rules to all boxes, and releasing wins over closing the window.
  Click(sheet, Id::kIdPrinter);
  EXPECT_FALSE(Box(sheet, Id::kIdCloseWindow)->GetValue());
  EXPECT_FALSE(Box(sheet, Id::kIdCloseWindow)->IsEnabled());
  EXPECT_TRUE(sheet->GetButton(ID_APPLY_NOW)->IsEnabled());
  sheet->EndDialog(IDCANCEL);
  sheet->Destroy();
  Settle();
  EXPECT_TRUE(CProfileSettings::GetCloseWindow());  // cancelled: nothing written
}

TEST_F(ReleaseSettings, WithoutTheRightToChangeTheOptionsNothingCanBeChanged) {
  CSettingsSheet* sheet = Open();
  ASSERT_NE(sheet->page, nullptr);
  // GrantOptions is not called here, so all four boxes have to be locked, whatever the profile
  // says about them.
  for (const Box3& box : States(sheet)) EXPECT_FALSE(box.enabled);
  ASSERT_TRUE(Screenshot(sheet, "release-settings-no-right"));
  sheet->EndDialog(IDCANCEL);
  sheet->Destroy();
}

}  // namespace

// ---- the about dialog -----------------------------------------------------------

namespace {

using AboutDialog = ReleaseSettings;

TEST_F(AboutDialog, ShowsVersionAndAddOnsWithoutButtonsAndOpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  // Addresses are kept in a list instead of being opened, so the cases below can tell what would
  // have been opened and that nothing was.
  auto* dialog = new CDialogAbout(app_, [&](const CString& url) {
    opened.push_back(url.str());
    return true;
  });
  ASSERT_TRUE(dialog->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
  Settle();
  // Looks for the start of a placeholder that was not replaced in the title.
  EXPECT_EQ(dialog->GetTitle().Find("[OEM_"), wxNOT_FOUND);
  EXPECT_EQ(dialog->GetControl(IDOK), nullptr);
  EXPECT_EQ(dialog->GetControl(IDCANCEL), nullptr);
  // The panels are framed labels, their captions in the frame's edge.
  auto label = [&](int id) { return dialog->GetControlAs<CStaticLabel>(id); };
  for (int id : {CDialogAbout::kIdVersion, CDialogAbout::kIdAddOns, CDialogAbout::kIdFirstCertification,
                 CDialogAbout::kIdQualityManagement, CDialogAbout::kIdMark1, CDialogAbout::kIdMark2,
                 CDialogAbout::kIdIssuer, CDialogAbout::kIdCompanyCertificate, CDialogAbout::kIdNotice})
    EXPECT_NE(label(id), nullptr) << id;
  ASSERT_NE(label(CDialogAbout::kIdVersion), nullptr);
  const wxString version = label(CDialogAbout::kIdVersion)->GetText(2);
  EXPECT_NE(version.Find(ToWx(LoadDialogText(4900))), wxNOT_FOUND) << version;
  EXPECT_EQ(label(CDialogAbout::kIdVersion)->GetColour(2), 0xFF2F2F4Fu);
  EXPECT_GT(label(CDialogAbout::kIdVersion)->GetLabelFont(3).GetFractionalPointSize(),
            label(CDialogAbout::kIdNotice)->GetLabelFont(3).GetFractionalPointSize());
  EXPECT_EQ(label(CDialogAbout::kIdAddOns)->GetText(1), ToWx(LoadDialogText(2001)));
  EXPECT_EQ(label(CDialogAbout::kIdAddOns)->GetColour(0), 0xFF555555u);
  EXPECT_TRUE(label(CDialogAbout::kIdAddOns)->GetLabelFont(1).GetStyle() == wxFONTSTYLE_ITALIC);
  EXPECT_EQ(label(CDialogAbout::kIdIssuer)->GetText(1), ToWx(LoadDialogText(2003)));
  EXPECT_EQ(label(CDialogAbout::kIdIssuer)->GetLabelFont(1).GetWeight(), wxFONTWEIGHT_BOLD);
  EXPECT_EQ(label(CDialogAbout::kIdNotice)->GetText(2), ToWx(LoadDialogText(3000)));
  // Without add-ons and a company certificate the lines say so, and a
  // mark without its picture leaves no empty frame.
  ASSERT_FALSE(LoadDialogText(2011).IsEmpty());
  ASSERT_FALSE(LoadDialogText(2012).IsEmpty());
  EXPECT_EQ(label(CDialogAbout::kIdAddOns)->GetText(2), ToWx(LoadDialogText(2011)));
  EXPECT_EQ(label(CDialogAbout::kIdIssuer)->GetText(2), ToWx(LoadDialogText(2012)));
  EXPECT_EQ(label(CDialogAbout::kIdCompanyCertificate)->GetText(2), ToWx(LoadDialogText(2012)));
  for (int id : {CDialogAbout::kIdFirstCertification, CDialogAbout::kIdQualityManagement, CDialogAbout::kIdMark1,
                 CDialogAbout::kIdMark2})
    EXPECT_FALSE(label(id)->IsShown()) << id;
  ASSERT_TRUE(Screenshot(dialog, "about"));

  constexpr char kLinks[] = "About\\Links";
  struct Case {
    const char* entry;  // set in the profile before the click
    const char* value;
    int control;
    std::string opens;  // empty: nothing is opened
  };
  const Case cases[] = {
      {"About", "", CDialogAbout::kIdProgramPicture, "http://" + LoadDialogText(3001).str()},
      {"About", "http://", CDialogAbout::kIdTopPicture, ""},
      {"Version", "https://docs.example/notes.pdf", CDialogAbout::kIdVersion, "https://docs.example/notes.pdf"},
      {"Bsi", "file:///bin/sh", CDialogAbout::kIdFirstCertification, ""},
      {"Qm", "/usr/bin/xterm", CDialogAbout::kIdQualityManagement, ""},
      {"Host", "https://docs.example/", CDialogAbout::kIdQualityManagement, "https://docs.example/qm.pdf"},
      {"Host", "", CDialogAbout::kIdMark1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    if (std::string(c.entry) == "Qm") CProfileSettings::WriteProfileString(kLinks, "Qm", c.value);
    // The cases share one profile, and the case before has left a path under "Qm". It is emptied
    // so that the address can come from "Host" alone.
    if (std::string(c.entry) == "Host") CProfileSettings::WriteProfileString(kLinks, "Qm", "");
    CProfileSettings::WriteProfileString(kLinks, c.entry, c.value);
    opened.clear();
    dialog->OpenLinkOf(c.control);
    EXPECT_EQ(opened, c.opens.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opens});
  }
  dialog->EndDialog(IDCANCEL);
  dialog->Destroy();

  // A mark that has its picture is shown.
  auto* marked = new CDialogAbout(app_, [](const CString&) { return false; },
                                  [](UINT id) { return id == 400 ? wxBitmap(16, 16) : wxBitmap(); });
  ASSERT_TRUE(marked->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return marked->IsShownOnScreen(); }));
  EXPECT_TRUE(marked->GetControlAs<CStaticLabel>(CDialogAbout::kIdQualityManagement)->IsShown());
  EXPECT_FALSE(marked->GetControlAs<CStaticLabel>(CDialogAbout::kIdMark1)->IsShown());
  marked->EndDialog(IDCANCEL);
  marked->Destroy();
}

// With the real engines: the company's certificate and its issuer are named
// in their lines, and a click on either line shows that certificate in the
// engine's viewer over the box.
TEST_F(UserDialogs, TheAboutBoxNamesTheCompanyCertificateAndAClickOnItsLinesShowsIt) {
  auto* dialog = new CDialogAbout(app_, [](const CString&) { return false; });
  ASSERT_TRUE(dialog->CreateModeless());
  ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
  const wxString line = dialog->GetControlAs<CStaticLabel>(CDialogAbout::kIdCompanyCertificate)->GetText(2);
  EXPECT_GT(line.length(), 4u) << line;
  // The certificates' lines and the notice, top to bottom, each as tall as
  // its text needs below its caption, one under the other, inside the box.
  int below = 0;
  // The labels are gone through from top to bottom, each starting no higher than the last row of
  // the one before. The height is compared with what the text needs at the label's real width,
  // since a narrower label wraps into more lines.
  for (int id : {CDialogAbout::kIdIssuer, CDialogAbout::kIdCompanyCertificate, CDialogAbout::kIdNotice}) {
    SCOPED_TRACE(id);
    const CStaticLabel* label = dialog->GetControlAs<CStaticLabel>(id);
    ASSERT_NE(label, nullptr);
    const wxRect place = label->GetRect();
    EXPECT_GE(place.height, label->GetNeededHeight(place.width));
    EXPECT_GE(place.y, below);
    EXPECT_LE(place.GetBottom(), dialog->GetClientSize().y);
    below = place.GetBottom();
  }
  ASSERT_TRUE(Screenshot(dialog, "about-company"));
  const struct {
    int line;
    const kelo::crypto::CCertificate& certificate;
    const char* screenshot;
  } cases[] = {
      {CDialogAbout::kIdCompanyCertificate, kelo::dialogs::test::Keys().company, "about-company-certificate"},
      {CDialogAbout::kIdIssuer, kelo::dialogs::test::Keys().authority, "about-issuer-certificate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenshot);
    // The reader is made before the click, so it is ready when the viewer opens, and it goes at
    // the end of each pass, so the next click is read by a new one.
    const kelo::ui::testing::CViewerReader reader(c.screenshot);
    ASSERT_TRUE(kelo::ui::testing::ClickOn(dialog->GetControl(c.line)));
    ASSERT_TRUE(WaitUntil([&] { return reader.Seen().shown; }));
    // The serial number tells the two certificates apart, so a click on the issuer's line that
    // showed the company's certificate would fail.
    EXPECT_EQ(reader.Seen().fields.at("serial_number"),
              c.certificate.GetSerialText(kelo::crypto::CCertificate::kSerialReversed, 1));
    EXPECT_EQ(reader.Seen().owner, dialog);
  }
  // The version panel stands for no certificate; asking for one is an error and not a silent
  // nothing.
  EXPECT_EQ(dialog->ShowCertificateOf(CDialogAbout::kIdVersion), E_FAIL);
  dialog->EndDialog(IDCANCEL);
  dialog->Destroy();
}

bool IsFlat(const kelo::ui::CWaterRoutine& water) {
  // One point off zero is enough to make the water not flat, so the whole surface is looked at
  // before the answer is yes.
  for (int y = 0; y < water.GetHeight(); ++y)
    for (int x = 0; x < water.GetWidth(); ++x)
      if (water.HeightAt(x, y) != 0) return false;
  return true;
}

wxBitmap Picture(int width, int height) {
  // Red rises from left to right and green from top to bottom, so a picture shifted by a ripple
  // differs from the original. In the middle of 80 columns red is 40*255/80=127.
  wxImage image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.SetRGB(x, y, x * 255 / width, y * 255 / height, 128);
  return wxBitmap(image);
}

// The program picture ripples as the profile says, and stays a plain
// picture without one or with the animation off.
TEST_F(AboutDialog, TheProgramPictureRipplesOnlyWithAPictureAndAnInterval) {
  constexpr char kAnimation[] = "About\\Animation";
  struct Case {
    const char* name;
    bool with_pictures;
    int interval;  // -1: the default
    bool running;
  };
  const Case cases[] = {
      {"no pictures", false, -1, false},
      {"pictures and the default interval", true, -1, true},
      {"animation off", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With -1 nothing is written, so the dialog uses its default. The case that writes 0 comes
    // last, because the value stays in the profile for the cases after it.
    if (c.interval >= 0) CProfileSettings::WriteProfileInt(kAnimation, "TimerInterval", c.interval);
    CProfileSettings::WriteProfileInt(kAnimation, "IntervalsPerRaindrop", 1);
    std::vector<UINT> asked;
    // The ids are kept in the order they are asked for; the checks below want the top picture
    // first and the program's second.
    auto* dialog = new CDialogAbout(app_, {}, [&](UINT id) {
      asked.push_back(id);
      return c.with_pictures ? Picture(60, 90) : wxBitmap();
    });
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
    auto* drops = dialog->GetControlAs<CStaticRainDrops>(CDialogAbout::kIdProgramPicture);
    ASSERT_NE(drops, nullptr);
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0], CDialogAbout::kPictureTop);
    EXPECT_EQ(asked[1], CDialogAbout::kPictureProgram);
    EXPECT_EQ(drops->IsRunning(), c.running);
    // One drop per tick: the first fell when the rain started.
    if (c.running) {
      // Holds without waiting for the timer, as the first drop falls when the rain starts.
      EXPECT_FALSE(IsFlat(drops->GetWater()));
      ASSERT_TRUE(Screenshot(dialog, "about-rain-drops"));
    }
    dialog->EndDialog(IDCANCEL);
    dialog->Destroy();
    Settle();
  }
}

TEST(RainDrops, StartsOnlyWithAPictureAndAPeriodAndDropsAsOftenAsAsked) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "rain drops", wxDefaultPosition, wxSize(200, 200));
  auto* drops = new CStaticRainDrops(frame, 100, wxPoint(0, 0), wxSize(80, 60));
  frame->Show();
  EXPECT_FALSE(drops->Start(40));  // no picture
  drops->SetBitmap(Picture(80, 60));
  // Now there is a picture, so it is the period of 0 that is refused, and a refused start must not
  // leave the control running.
  EXPECT_FALSE(drops->Start(0));
  EXPECT_FALSE(drops->IsRunning());
  // A drop so rare that none falls: the water stays flat, the picture shows.
  drops->SetIntervalsPerRaindrop(1 << 30);
  // The period is so long that the timer does not fire during the test; the ticks come from the
  // direct calls to Tick alone.
  ASSERT_TRUE(drops->Start(1000000));
  for (int i = 0; i < 5; ++i) drops->Tick();
  EXPECT_TRUE(IsFlat(drops->GetWater()));
  // Both sides go through a bitmap of the same picture, so a rounding of colours on the way is the
  // same in both and the comparison can be exact.
  EXPECT_EQ(drops->GetRendered().GetRed(40, 30), Picture(80, 60).ConvertToImage().GetRed(40, 30));
  // One in one: every tick adds a drop.
  drops->SetIntervalsPerRaindrop(1);
  // The radius is set before the tick, which makes the drop with it.
  drops->SetBlobRadius(4);
  drops->Tick();
  EXPECT_FALSE(IsFlat(drops->GetWater()));
  drops->Stop();
  EXPECT_FALSE(drops->IsRunning());
  frame->Destroy();
  Settle();
}

}  // namespace

// ---- the record sheet with a chart ------------------------------------------------

namespace {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

class RecordSheetWithChart : public ReleaseSettings {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ReleaseSettings::SetUp());
    ASSERT_NO_FATAL_FAILURE(RegisterPlugin("dialogs_test_chart.so"));
  }
  static std::string Calls(IUnknown* chart) {
    CComVariant calls;
    // The test's chart keeps a list of the calls it got. A call that fails or gives no text is
    // reported in words, so it cannot be taken for a chart that was not called.
    if (FAILED(CallMethod(chart, u"Calls", {}, &calls)) || calls.vt != VT_BSTR) return "<no answer>";
    return CString(calls.bstrVal).str();
  }
};

TEST_F(RecordSheetWithChart, TheChartIsBoundOnceRunsItsCommandsAndSavesItsLayoutForPrinting) {
  auto* view = new wxFrame(nullptr, wxID_ANY, "Record", wxDefaultPosition, wxSize(640, 420));
  // The sheet is a child of the frame and goes with it, so just the frame is destroyed at the end.
  auto* sheet = new CPropertySheetRecord(view);
  ASSERT_TRUE(sheet->AddChartPage());
  // A second chart page is refused, and the count below shows that nothing was added on the way.
  EXPECT_FALSE(sheet->AddChartPage());
  EXPECT_EQ(sheet->GetPageCount(), 1u);
  IUnknown* chart = sheet->GetChartControl();
  ASSERT_NE(chart, nullptr);

  const CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  sheet->SetRecord(record);
  sheet->SetRecord(record);  // the same record: no chart reset
  EXPECT_EQ(Calls(chart), "SetStorage 1\n");

  // The five modes: a radio mark only on the chart's current one.
  constexpr int kModes[] = {32784, 32785, 32786, 32783, 32812};
  // The modes are passed on to the chart as their place in the list above, counted from 1: 32786
  // is the third and arrives as "SetOperation 3".
  ASSERT_TRUE(sheet->RunCommand(32786));
  for (int mode : kModes) EXPECT_EQ(sheet->GetChartPage()->IsCommandChecked(mode), mode == 32786) << mode;
  // A plain command is run but gets no mark. The unknown 32817 is refused and leaves no line in
  // the chart's list of calls.
  EXPECT_TRUE(sheet->RunCommand(32814));
  EXPECT_FALSE(sheet->GetChartPage()->IsCommandChecked(32814));
  EXPECT_FALSE(sheet->RunCommand(32817));

  CKeloStorage print = CKeloStorage::CreateTemporary(smfSingleWriter);
  EXPECT_TRUE(sheet->SaveChartSettings(print));
  CKeloStream layout = print.GetStream("Chart");
  // The layout is a stream of its own named "Chart" in the storage handed in, with the six bytes
  // the test's chart gives.
  ASSERT_TRUE(layout.IsValid());
  EXPECT_EQ(layout.GetSize(), 6u);
  // The whole list is compared, so an extra call or another order fails as well; asking for the
  // marks above left no line.
  EXPECT_EQ(Calls(chart), "SetStorage 1\nSetOperation 3\nCommand 3\nGetChartSettings\n");
  view->Show();
  ASSERT_TRUE(WaitUntil([&] { return view->IsShownOnScreen(); }));
  ASSERT_TRUE(Screenshot(view, "record-sheet-chart"));

  // The page lets go of the record before its window goes.
  CComPtr<IUnknown> kept(chart);
  view->Destroy();
  // The frame is deleted when the events are worked off; before that the chart would not have been
  // told to let go of the record.
  Settle();
  EXPECT_EQ(Calls(kept.Get()), "SetStorage 1\nSetOperation 3\nCommand 3\nGetChartSettings\nSetStorage 0\n");
}

// The context menu keeps what someone answers: the page its chart commands,
// the window above the record's PDF command only while it claims it.
TEST_F(RecordSheetWithChart, TheContextMenuHoldsTheCommandsSomeoneAnswersAndThePageRunsTheChartOnes) {
  ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
  auto* view = new wxFrame(nullptr, wxID_ANY, "Record", wxDefaultPosition, wxSize(640, 420));
  bool claims_pdf = true;
  // The handler reads claims_pdf each time it is asked, so the test can switch the answer between
  // two menus. What it does not claim it passes on with Skip, so others can still answer.
  view->Bind(wxEVT_UPDATE_UI, [&](wxUpdateUIEvent& event) {
    if (claims_pdf && kelo::menus::ToCommandId(event.GetId()) == 32818) {
      event.Enable(true);
    } else {
      event.Skip();
    }
  });
  auto* sheet = new CPropertySheetRecord(view);
  ASSERT_TRUE(sheet->AddChartPage());
  CPropertyPageChart* page = sheet->GetChartPage();
  // Writes a menu as one line of numbers with "-" for a separator, so the entries, their order and
  // the separators are compared together.
  auto ids = [](const kelo::menus::Menu& menu) {
    std::string text;
    for (const kelo::app::MenuEntry& entry : menu)
      text += (entry.kind == kelo::app::MenuEntry::kSeparator ? std::string("-") : std::to_string(entry.id)) + " ";
    return text;
  };
  const std::string chart = "32784 32785 32786 32783 32812 - 32811 32813 32814 32815 32816 ";
  EXPECT_EQ(ids(page->BuildContextMenu()), "32818 - " + chart);
  claims_pdf = false;
  // With the PDF command gone its separator has to go too, and the chart's commands, which the
  // page answers itself, stay as they were.
  EXPECT_EQ(ids(page->BuildContextMenu()), chart);  // no separator left in front
  EXPECT_FALSE(page->IsCommandClaimed(32818));

  // A chosen chart command runs on the chart; its state marks the mode.
  wxCommandEvent chosen(wxEVT_MENU, kelo::menus::ToWindowId(32785));
  EXPECT_TRUE(page->ProcessWindowEvent(chosen));
  // 32785 is the second mode and arrives as 2. It is the single line in the list, so building the
  // two menus has run nothing on the chart.
  EXPECT_EQ(Calls(sheet->GetChartControl()), "SetOperation 2\n");
  wxUpdateUIEvent state(kelo::menus::ToWindowId(32785));
  // The page answers the state as well: the mode just chosen is marked and enabled, without help
  // from the frame.
  EXPECT_TRUE(page->ProcessWindowEvent(state));
  EXPECT_TRUE(state.GetChecked());
  EXPECT_TRUE(state.GetEnabled());
  view->Destroy();
  // The frame's handler refers to a local variable of this test, so the frame has to be gone
  // before the test returns.
  Settle();
}

}  // namespace
