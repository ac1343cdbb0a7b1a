// The login dialog under a virtual display against the python3 controller
// peer: OK clicked, the password typed.
#include "programs/orlan/window/login_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/core/testing/login_peer.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;

// Tests the login dialog from the click on OK to the answer, with a peer process as the controller
// and users from an in-memory table. A test calls Open first, which builds the provider on the
// peer's port and key, loads the users and shows the dialog; Attempt then enters one login.
// Results are read from the dialog, from the provider and from the requests that the peer
// captured.
class LoginDialogTest : public ::testing::Test {
 protected:
  LoginDialogTest() : folder_("orlan_login_dialog"), peer_(testing::kPeerKey, (folder_.path() / "capture").string()) {}

  void Open(bool administrator_required, int wait_ms) {
    ASSERT_NE(peer_.port(), 0);
    ASSERT_TRUE(db_.Open(":memory:"));
    // All three users are in group Packing, so none of them has an administrator's rights. The
    // tests use "slow" for an answer that comes late and "silent" for one that does not come in
    // time.
    ASSERT_TRUE(db_.Run("CREATE TABLE tblUser(UserID INTEGER, UserText VARCHAR(50), UserGroup VARCHAR(50),"
                        " UserDeleted INTEGER); INSERT INTO tblUser VALUES (4, 'alice', 'Packing', 0),"
                        " (5, 'slow', 'Packing', 0), (6, 'silent', 'Packing', 0);")
                    .ok());
    AuthSettings settings;
    settings.port = peer_.port();
    settings.client_key = testing::kPeerKey;
    settings.timeout_ms = 1500;
    auth_ = std::make_unique<AuthProvider>(settings);
    ASSERT_TRUE(auth_->LoadUsers(&db_));
    dialog_ = kelo::ui::MakeTopLevelWindow<LoginDialog>(nullptr, *auth_, administrator_required, wait_ms);
    dialog_->Show();
    ASSERT_TRUE(WaitUntil([this] { return dialog_->IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override {
    // The dialog goes first, and its remaining events run while the provider and the peer still
    // exist.
    dialog_.reset();
    Settle();
  }
  void Attempt(const std::string& user, const std::string& password) {
    dialog_->user_field().SetStringSelection(user);
    // Attempt is called repeatedly on one dialog, and typed text would be added to the password of
    // the last call.
    dialog_->password_field().Clear();
    ASSERT_TRUE(ClickOn(&dialog_->password_field()));
    ASSERT_TRUE(TypeText(password));
    ASSERT_TRUE(ClickOn(&dialog_->ok_button()));
  }

  // Members are built in the order of declaration. The peer's capture path is made from folder_,
  // so folder_ has to stay ahead of peer_.
  kelo::sys::testing::TempFolder folder_;
  testing::LoginPeer peer_;
  kelo::sqlite::Database db_;
  std::unique_ptr<AuthProvider> auth_;
  MessageLog log_{std::string{}, MessageLogHooks{}};
  CMemLogger logger_{log_};
  kelo::ui::TopLevelWindowPtr<LoginDialog> dialog_;
};

TEST_F(LoginDialogTest, AnAdministratorsActionForAnotherGroupSendsNothing) {
  Open(true, 5000);
  Attempt("alice", "right");
  ASSERT_TRUE(WaitUntil([this] { return dialog_->MessageText().find("insufficient rights") != std::string::npos; }));
  // No captured request means that the rights were checked before anything was sent; such a
  // refusal does not count as a failure either.
  EXPECT_EQ(peer_.Captured().size(), 0u);
  EXPECT_EQ(dialog_->failures(), 0);
  Screenshot(dialog_.get(), "orlan_login_dialog_rights");
}

TEST_F(LoginDialogTest, ATimeOutCountsTowardTheThreeFailures) {
  // The dialog waits 300 ms while the provider allows 1500 ms, so the dialog gives up first.
  Open(false, 300);
  Attempt("silent", "any");
  ASSERT_TRUE(WaitUntil([this] { return dialog_->failures() == 1; }));
  EXPECT_NE(dialog_->MessageText().find("Timeout"), std::string::npos);
  // The provider may still be busy with the login that the dialog gave up on. It has to end before
  // the next attempt.
  auth_->WaitForLogin();
  // The time-out was failure 1, so wrong passwords supply the count from 2 up to the limit.
  // Waiting for each count keeps an attempt from starting before the last answer is in.
  for (int failure = 2; failure <= kLoginFailureLimit; ++failure) {
    Attempt("alice", "wrong");
    ASSERT_TRUE(WaitUntil([this, failure] { return dialog_->failures() == failure; }));
  }
  EXPECT_FALSE(dialog_->ok_button().IsEnabled());
  EXPECT_EQ(dialog_->MessageText(), "Authentication failed");
  Screenshot(dialog_.get(), "orlan_login_dialog_locked");
}

TEST_F(LoginDialogTest, CancelWhilePendingAndTheLateAnswerChangesNothing) {
  Open(false, 5000);
  Attempt("slow", "any");
  ASSERT_TRUE(dialog_->pending());
  // The event is processed directly, so the dialog has handled it when ProcessEvent returns and
  // the checks need no wait.
  wxCommandEvent cancel(wxEVT_BUTTON, wxID_CANCEL);
  dialog_->GetEventHandler()->ProcessEvent(cancel);
  EXPECT_EQ(dialog_->GetReturnCode(), wxID_CANCEL);
  EXPECT_FALSE(dialog_->pending());
  // The login is first left to finish and its events are then run. Without both steps the checks
  // below would pass before the late answer had a chance to change anything.
  auth_->WaitForLogin();
  Settle();
  EXPECT_FALSE(auth_->HasUser());
  EXPECT_EQ(dialog_->failures(), 0);
  // The request did reach the peer, so there was a login to be answered after the cancel.
  EXPECT_EQ(peer_.Captured().size(), 1u);
}

}  // namespace
}  // namespace kelo::orlan
