/*
 * Builds the login dialog and carries one password check from the OK button to its result. OnOk
 * starts the check and the wait timer, the check's thread queues OnAnswer, and either that answer,
 * OnWaitOver or OnCancel clears pending_request_. The request number is set and compared on the
 * GUI thread, so it needs no lock. Wrong answers and time-outs meet in CountFailure, success and
 * Cancel in Finish.
 */
#include "programs/orlan/window/login_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "programs/orlan/core/mem_logger.h"
#include "platform/ui/child_window.h"

namespace kelo::orlan {

namespace {

constexpr int kLevelLockedOut = 202;

wxArrayString Choices(const AuthProvider& auth) {
  wxArrayString names;
  for (const std::string& name : auth.UserNames()) names.Add(wxString::FromUTF8(name));
  return names;
}

}  // namespace

LoginDialog::LoginDialog(wxWindow* parent, AuthProvider& auth, bool administrator_required, int answer_wait_ms)
    : wxDialog(parent, wxID_ANY, _("Login"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE, "dialog"),
      auth_(auth),
      administrator_required_(administrator_required),
      answer_wait_ms_(answer_wait_ms),
      answer_wait_(this) {
  message_ = kelo::ui::MakeChildWindow<wxStaticText>(this, wxID_ANY, _("Please insert username and password!"));
  user_ = kelo::ui::MakeChildWindow<wxChoice>(this, wxID_ANY, wxDefaultPosition, wxSize(200, -1), Choices(auth));
  password_ = kelo::ui::MakeChildWindow<wxTextCtrl>(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, -1),
                                                    wxTE_PASSWORD);
  ok_ = kelo::ui::MakeChildWindow<wxButton>(this, wxID_OK, _("&OK"));
  auto* fields = new wxFlexGridSizer(2, 10, 10);
  fields->Add(kelo::ui::MakeChildWindow<wxStaticText>(this, wxID_ANY, _("&Username:")), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(user_);
  fields->Add(kelo::ui::MakeChildWindow<wxStaticText>(this, wxID_ANY, _("&Password:")), 0, wxALIGN_CENTER_VERTICAL);
  fields->Add(password_);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(ok_, 0, wxALL, 5);
  buttons->Add(kelo::ui::MakeChildWindow<wxButton>(this, wxID_CANCEL, _("&Cancel")), 0, wxALL, 5);
  auto* layout = new wxBoxSizer(wxVERTICAL);
  layout->Add(message_, 0, wxALL | wxEXPAND, 10);
  layout->Add(fields, 0, wxALL, 10);
  layout->Add(kelo::ui::MakeChildWindow<wxStaticLine>(this), 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
  layout->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 5);
  SetSizerAndFit(layout);
  Centre();
  // These handlers do not skip their events, so wxDialog's own closing on OK and Cancel does not
  // run and the dialog stays open until Finish.
  Bind(wxEVT_BUTTON, &LoginDialog::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &LoginDialog::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_TIMER, &LoginDialog::OnWaitOver, this, answer_wait_.GetId());
}

LoginDialog::~LoginDialog() {
  // A check still running would answer a dialog that is gone.
  auth_.WaitForLogin();
}

std::string LoginDialog::MessageText() const { return message_->GetLabel().ToStdString(wxConvUTF8); }

void LoginDialog::OnOk(wxCommandEvent&) {
  const std::string user = user_->GetStringSelection().ToStdString(wxConvUTF8);
  // Numbers start at 1, which leaves 0 free to mean that nothing is pending. A refused Login uses
  // up its number but leaves the pending request as it was.
  const std::uint64_t request = ++last_request_;
  // The answer runs on the check's thread: it only queues an event, which
  // the GUI thread handles. The dialog outlives the check (its destructor
  // waits for it) and takes its queued events with it when it goes, so the
  // plain pointer never dangles; a weak reference would be copied and freed
  // on the check's thread against the dialog's tracker list.
  const bool sent = auth_.Login(user, password_->GetValue().ToStdString(wxConvUTF8), administrator_required_,
                                [this, request](const LoginResult& result) {
                                  CallAfter([this, request, result] { OnAnswer(request, result); });
                                });
  if (!sent) return;
  // Setting this after Login returns is early enough: the answer comes through CallAfter and
  // cannot be handled before this handler has ended.
  pending_request_ = request;
  answer_wait_.StartOnce(answer_wait_ms_);
}

void LoginDialog::OnAnswer(std::uint64_t request, const LoginResult& result) {
  // Example: request 1 times out and pending_request_ becomes 0; when answer 1 arrives, 1 differs
  // from 0 and the answer is dropped.
  if (request != pending_request_) {
    // Nobody waits for it: a success it brought is undone.
    if (result.ok()) auth_.Logout();
    return;
  }
  answer_wait_.Stop();
  pending_request_ = 0;
  // Missing rights are told apart from a wrong password and do not count towards the failure
  // limit.
  if (result.kind == LoginResult::Kind::kNotAdministrator) {
    message_->SetLabel(_("Authentication failed.\nYou have insufficient rights to perform this action."));
    return;
  }
  if (!result.ok()) {
    message_->SetForegroundColour(wxColour(200, 10, 10));
    CountFailure(_("Authentication failed.\nPlease check your user name and password."));
    return;
  }
  Finish(wxID_OK);
}

void LoginDialog::OnWaitOver(wxTimerEvent&) {
  // A timer event may already be queued when the answer stops the timer; the zero then keeps it
  // from counting a failure.
  if (pending_request_ == 0) return;
  pending_request_ = 0;
  CountFailure(_("Authentication failed.\nTimeout on connection."));
}

void LoginDialog::CountFailure(const wxString& message) {
  message_->SetLabel(message);
  // With a limit of 3, failures 1 and 2 return here and keep the given message. The third goes on,
  // disables OK and replaces that message; Cancel still works.
  if (++failures_ < kLoginFailureLimit) return;
  ok_->Enable(false);
  message_->SetForegroundColour(wxColour(120, 10, 10));
  message_->SetLabel(_("Authentication failed"));
  const std::string user = user_->GetStringSelection().ToStdString(wxConvUTF8);
  LogAtLevel(kLevelLockedOut, "Login failed " + user + "@" + user);
}

void LoginDialog::OnCancel(wxCommandEvent&) {
  // With the pending number cleared, a check still running ends in OnAnswer's first branch, which
  // logs out a late success.
  answer_wait_.Stop();
  pending_request_ = 0;
  Finish(wxID_CANCEL);
}

void LoginDialog::Finish(int code) {
  // EndModal is valid only for a dialog run by ShowModal. One shown modeless is hidden with its
  // return code set, and the object remains.
  if (IsModal()) {
    EndModal(code);
    return;
  }
  SetReturnCode(code);
  Hide();
}

}  // namespace kelo::orlan
