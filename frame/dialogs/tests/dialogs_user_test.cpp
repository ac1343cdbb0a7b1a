// The log-in and password change dialogs over the real user and security
// engines on a temporary profile: a company and a user, each with a key
// sealed under a password, and a host that types into the security
// engine's password forms. Each dialog writes screenshots into the build
// tree.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/stattext.h>

#include <string>
#include <vector>

#include "engines/security/tests/security_test_fixture.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/user_session.h"
#include "frame/dialogs/dialog_ids.h"
#include "frame/dialogs/dialog_login.h"
#include "frame/dialogs/dialog_password_change.h"
#include "frame/dialogs/dialog_texts.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/gui_test_support.h"
#include "store/kelo_store_groups.h"

namespace {

using namespace kelo::dialogs;
using kelo::app::CKeloApp;
using kelo::app::CProfileSettings;
using kelo::security::test::kUserPassword;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Answers every message box with OK and keeps its text.
class RecordingBoxes : public kelo::ui::IDialogProvider {
 public:
  int ShowMessageBox(const kelo::ui::MessageBoxRequest& request) override {
    texts.push_back(request.text);
    return kelo::ui::IDOK;
  }
  std::optional<std::string> ChooseFile(const kelo::ui::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const kelo::ui::FolderRequest&) override { return std::nullopt; }
  std::vector<std::string> texts;
};

// The core's dialogs with the password change shown for real: the test
// presses OK in it once it is up.
class PasswordChangeDialogs : public kelo::app::testing::FakeDialogs {
 public:
  bool ShowPasswordChange(const CKeloStorage& user) override {
    ++password_changes;
    CDialogPasswordChange dialog;
    dialog.SetUser(user);
    wxTheApp->CallAfter([&dialog, this] {
      if (!WaitUntil([&] { return dialog.IsShownOnScreen(); })) return;
      Settle();
      preselected = FromWx(dialog.GetCombo()->GetStringSelection()).str();
      screenshot_written = Screenshot(&dialog, "password-change-on-log-in");
      wxCommandEvent ok(wxEVT_BUTTON, IDOK);
      ok.SetEventObject(dialog.GetControl(IDOK));
      dialog.GetControl(IDOK)->GetEventHandler()->ProcessEvent(ok);
    });
    return dialog.DoModal() == IDOK;
  }
  std::string preselected;
  bool screenshot_written = false;
};

std::string Text(UINT id) { return LoadDialogText(id).str(); }

// The security engine's own fixture (a company and a user, John Doe, with
// their keys, and the password host) with the application core on top.
class UserDialogs : public kelo::security::test::SecurityEngineTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SecurityEngineTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(MakeOtherUser());
    ASSERT_EQ(users_->Commit(), S_OK);
    engines_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    engines_->Add(kelo::engines::kProgIdEngineSecurity, static_cast<IEngineSecurity*>(engine_.Get()));
    engines_->Add(kelo::engines::kProgIdEngineProtocol, protocol_.Get());
    app_.SetEngineHost(engines_.Get());
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    kelo::ui::SetDialogProvider(&boxes_);
  }
  void TearDown() override {
    Settle();
    kelo::ui::SetDialogProvider(nullptr);
    app_.SetEngineHost(nullptr);
    SecurityEngineTest::TearDown();
  }

  // A user without a key, who sorts after the first.
  void MakeOtherUser() {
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
    host_->answers = {password};
    CComPtr<IDispatch> session;
    return SUCCEEDED(engine_->GetSession(company_.GetDispatch(), user_.GetDispatch(), &session)) && session;
  }

  static void PressOk(CDialogDynamic* dialog) {
    wxCommandEvent ok(wxEVT_BUTTON, IDOK);
    ok.SetEventObject(dialog->GetControl(IDOK));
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
  PasswordChangeDialogs dialogs_;
  RecordingBoxes boxes_;
  CKeloApp app_;
};

TEST_F(UserDialogs, TheLogInOffersTheUsersRemembersTheChoiceAndTheEngineChecksThePassword) {
  CProfileSettings::SetLastUser("do");
  auto* dialog = new CDialogLogin;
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
  EXPECT_STREQ(CProfileSettings::GetLastUser(), "Doe, John");
  CComPtr<IDispatch> chosen = dialog->GetChosen();
  ASSERT_TRUE(chosen);
  dialog->Destroy();

  // The chosen user logs in as the core does it: the right password opens
  // the key, a wrong or an empty one does not and asks Retry or Cancel.
  dialogs_.login_ok = true;
  dialogs_.login_user = chosen;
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
  host_->delays.clear();
  EXPECT_FALSE(Opens("wrong"));
  ASSERT_EQ(host_->delays.size(), 1u);
  EXPECT_EQ(host_->delays[0], CKeloStoreFilePassWord::DelayForFailures(5));
  EXPECT_GT(host_->delays[0], 0u);
  // The right password is still taken and clears the count.
  EXPECT_TRUE(Opens(kUserPassword));
  host_->delays.clear();
  EXPECT_FALSE(Opens("wrong"));
  EXPECT_EQ(host_->delays, (std::vector<ULONG>{0}));
}

TEST_F(UserDialogs, APasswordChangeThatBreaksARuleSaysSoAndStaysOpenACorrectOneIsStored) {
  auto* dialog = new CDialogPasswordChange;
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
  for (const Attempt& attempt : refused) {
    SCOPED_TRACE(attempt.new_password);
    boxes_.texts.clear();
    host_->answers = {attempt.old_password};
    host_->new_password = attempt.new_password;
    host_->repetition = attempt.repetition;
    PressOk(dialog);
    EXPECT_TRUE(dialog->IsShown());
    ASSERT_EQ(boxes_.texts.size(), 1u);
    EXPECT_EQ(boxes_.texts[0].rfind(Text(6621), 0), 0u) << boxes_.texts[0];
  }
  EXPECT_TRUE(Opens(kUserPassword));

  boxes_.texts.clear();
  host_->answers = {kUserPassword};
  host_->new_password = host_->repetition = "Fresh-One-7";
  PressOk(dialog);
  EXPECT_FALSE(dialog->IsShown());
  EXPECT_EQ(boxes_.texts, (std::vector<std::string>{Text(6622)}));
  dialog->Destroy();
  EXPECT_FALSE(Opens(kUserPassword));
  EXPECT_TRUE(Opens("Fresh-One-7"));
}

TEST_F(UserDialogs, AUserWhoMustChangeThePasswordChangesItInTheDialogBeforeTheLogInGoesOn) {
  CKeloStoreUser user(user_);
  ASSERT_TRUE(user.SetMustChangePassword(true, false));
  ASSERT_TRUE(user_.Commit());
  dialogs_.login_ok = true;
  dialogs_.login_user = user_.GetDispatch();
  // The change (old, new), then the log-in with the new password.
  host_->answers = {kUserPassword, "Fresh-One-7"};
  host_->new_password = host_->repetition = "Fresh-One-7";
  EXPECT_TRUE(app_.Login());
  EXPECT_EQ(dialogs_.password_changes, 1);
  EXPECT_EQ(dialogs_.preselected, "Doe, John");
  EXPECT_TRUE(dialogs_.screenshot_written);
  EXPECT_EQ(boxes_.texts, (std::vector<std::string>{Text(6622)}));
  EXPECT_FALSE(CKeloStoreUser(user_).MustChangePassword());
  EXPECT_STREQ(app_.GetUserNameA(), "Doe, John");
}

TEST_F(UserDialogs, CancelLeavesTheRememberedUserAndThePasswordAlone) {
  CProfileSettings::SetLastUser("Nobody Known");
  for (int kind = 0; kind < 2; ++kind) {
    CDialogUserList* dialog = kind == 0 ? static_cast<CDialogUserList*>(new CDialogLogin)
                                        : static_cast<CDialogUserList*>(new CDialogPasswordChange);
    ASSERT_TRUE(dialog->CreateModeless());
    ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
    // A remembered name that matches nobody selects the first entry.
    if (kind == 0) EXPECT_EQ(dialog->GetCombo()->GetSelection(), 0);
    dialog->GetCombo()->SetSelection(1);
    wxCommandEvent cancel(wxEVT_BUTTON, IDCANCEL);
    cancel.SetEventObject(dialog->GetControl(IDCANCEL));
    dialog->GetControl(IDCANCEL)->GetEventHandler()->ProcessEvent(cancel);
    EXPECT_TRUE(WaitUntil([&] { return !dialog->IsShown(); }, 5000));
    EXPECT_EQ(dialog->GetReturnCode(), IDCANCEL);
    dialog->Destroy();
  }
  EXPECT_STREQ(CProfileSettings::GetLastUser(), "Nobody Known");
  EXPECT_EQ(host_->forms, 0);
  EXPECT_TRUE(Opens(kUserPassword));
}

}  // namespace
