// The connection settings dialog: the controller's address and ports and
// the local address, edited, searched for (discovery on the UDP port
// alone), tested (all four values) and applied to the settings file.
#pragma once

#include <wx/dialog.h>

class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace kelo::assign {

class CClientFrame;
class CWaitingWindow;

namespace settings_ids {
inline constexpr int kSearch = 6001;
inline constexpr int kCancel = 6002;
inline constexpr int kOk = 6003;
inline constexpr int kApply = 6005;
inline constexpr int kTcpPort = 6007;
inline constexpr int kUdpPort = 6008;
inline constexpr int kAddress = 6009;
inline constexpr int kLocalAddress = 6010;
inline constexpr int kTest = 6011;
inline constexpr int kState = 6012;
}  // namespace settings_ids

class CSettingsDialog : public wxDialog {
 public:
  explicit CSettingsDialog(CClientFrame* frame);

  bool saved() const { return saved_; }

 private:
  void CreateControls();
  void FillControls();
  void OnSearch(wxCommandEvent& event);
  void OnTest(wxCommandEvent& event);
  void OnApply(wxCommandEvent& event);
  void OnValueChanged(wxCommandEvent& event);
  void RunConnectionCheck(bool test);
  void SetState(const wxString& text);

  CClientFrame* frame_;
  wxTextCtrl* address_ = nullptr;
  wxTextCtrl* local_address_ = nullptr;
  wxSpinCtrl* tcp_port_ = nullptr;
  wxSpinCtrl* udp_port_ = nullptr;
  wxStaticText* state_ = nullptr;
  bool built_ = false;
  bool saved_ = false;
};

}  // namespace kelo::assign
