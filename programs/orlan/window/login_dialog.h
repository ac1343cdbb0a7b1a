// The login dialog: the user chosen from the provider's users, the
// password typed, OK asks the controller. Each OK is one request of its
// own number; only the answer to the pending one counts, Cancel or the
// wait running out ends it, and a later answer changes nothing. Three
// failures, time-outs among them, lock the dialog's OK.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <cstdint>
#include <string>

#include "programs/orlan/core/auth_provider.h"

class wxButton;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

namespace kelo::orlan {

inline constexpr int kLoginFailureLimit = 3;

class LoginDialog : public wxDialog {
 public:
  LoginDialog(wxWindow* parent, AuthProvider& auth, bool administrator_required, int answer_wait_ms = 5000);
  ~LoginDialog() override;
  LoginDialog(const LoginDialog&) = delete;
  LoginDialog& operator=(const LoginDialog&) = delete;

  wxChoice& user_field() { return *user_; }
  wxTextCtrl& password_field() { return *password_; }
  wxButton& ok_button() { return *ok_; }
  std::string MessageText() const;
  int failures() const { return failures_; }
  bool pending() const { return pending_request_ != 0; }

 private:
  void OnOk(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnWaitOver(wxTimerEvent& event);
  void OnAnswer(std::uint64_t request, const LoginResult& result);
  void CountFailure(const wxString& message);
  void Finish(int code);

  AuthProvider& auth_;
  bool administrator_required_;
  int answer_wait_ms_;
  wxChoice* user_ = nullptr;
  wxTextCtrl* password_ = nullptr;
  wxStaticText* message_ = nullptr;
  wxButton* ok_ = nullptr;
  wxTimer answer_wait_;
  std::uint64_t last_request_ = 0;
  std::uint64_t pending_request_ = 0;
  int failures_ = 0;
};

}  // namespace kelo::orlan
