#include "programs/keloassign/window/settings_dialog.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "programs/keloassign/window/client_frame.h"
#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::MakeChildWindow;
using kelo::ui::Tr;
namespace sid = settings_ids;

const wxSize kDialogSize(400, 425);
const wxSize kBannerSize(400, 63);
constexpr int kPortMin = 2500;
constexpr int kPortMax = 65530;
constexpr long kDialogStyle =
    wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN | wxTAB_TRAVERSAL;

wxBitmap SettingsBanner() {
  wxBitmap bitmap(kBannerSize.x, kBannerSize.y, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(0x20, 0x60, 0xC0)));
  dc.Clear();
  return bitmap;
}

wxSpinCtrl* PortControl(wxWindow* parent, int id, int initial) {
  return MakeChildWindow<wxSpinCtrl>(parent, id, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                     kPortMin, kPortMax, initial);
}

}  // namespace

CSettingsDialog::CSettingsDialog(CClientFrame* frame)
    : wxDialog(frame, wxID_ANY, Tr("Edit connection parameters"), wxDefaultPosition, kDialogSize, kDialogStyle),
      frame_(frame) {
  CreateControls();
  FillControls();
  FindWindow(sid::kApply)->Disable();
  FindWindow(sid::kOk)->Disable();
  built_ = true;
  Bind(wxEVT_BUTTON, &CSettingsDialog::OnSearch, this, sid::kSearch);
  Bind(wxEVT_BUTTON, &CSettingsDialog::OnTest, this, sid::kTest);
  Bind(wxEVT_BUTTON, &CSettingsDialog::OnApply, this, sid::kApply);
  Bind(wxEVT_BUTTON, &CSettingsDialog::OnApply, this, sid::kOk);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CANCEL); }, sid::kCancel);
  Bind(wxEVT_TEXT, &CSettingsDialog::OnValueChanged, this);
  Bind(wxEVT_SPINCTRL, &CSettingsDialog::OnValueChanged, this);
}

void CSettingsDialog::CreateControls() {
  auto* rows = new wxBoxSizer(wxVERTICAL);
  rows->Add(MakeChildWindow<wxStaticBitmap>(this, 5105, SettingsBanner()));
  auto* notebook = MakeChildWindow<wxNotebook>(this, 6004);
  auto* page = MakeChildWindow<wxPanel>(notebook, wxID_ANY);
  auto* page_rows = new wxBoxSizer(wxVERTICAL);
  auto* title = MakeChildWindow<wxStaticText>(page, wxID_ANY, Tr("Edit connection settings"));
  title->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Arial"));
  page_rows->Add(title, 0, wxALL, 4);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, page, Tr("Connection parameters"));
  auto* grid = new wxFlexGridSizer(4, 2, 4, 8);
  wxWindow* box = group->GetStaticBox();
  address_ = MakeChildWindow<wxTextCtrl>(box, sid::kAddress, "127.0.0.1");
  tcp_port_ = PortControl(box, sid::kTcpPort, kDefaultTcpPort);
  udp_port_ = PortControl(box, sid::kUdpPort, kDefaultUdpPort);
  local_address_ = MakeChildWindow<wxTextCtrl>(box, sid::kLocalAddress, "127.0.0.1");
  const std::pair<const char*, wxWindow*> fields[] = {{"Kelo Controller Address:", address_},
                                                      {"Kelo Controller TCP Port:", tcp_port_},
                                                      {"Kelo Controller UDP Port:", udp_port_},
                                                      {"Local bind address:", local_address_}};
  for (const auto& [label, control] : fields) {
    grid->Add(MakeChildWindow<wxStaticText>(box, wxID_ANY, Tr(label)), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
  }
  group->Add(grid, 0, wxEXPAND | wxALL, 4);
  page_rows->Add(group, 0, wxEXPAND | wxALL, 4);
  auto* checks = new wxBoxSizer(wxHORIZONTAL);
  checks->Add(MakeChildWindow<wxButton>(page, sid::kSearch, Tr("Search for Kelo Controller")), 0, wxALL, 2);
  checks->Add(MakeChildWindow<wxButton>(page, sid::kTest, Tr("Test connection settings")), 0, wxALL, 2);
  page_rows->Add(checks);
  state_ = MakeChildWindow<wxStaticText>(page, sid::kState, Tr("State: unknown"));
  page_rows->Add(state_, 0, wxALL, 4);
  page->SetSizer(page_rows);
  notebook->AddPage(page, Tr("Parameters"));
  rows->Add(notebook, 1, wxEXPAND | wxALL, 2);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  buttons->Add(MakeChildWindow<wxButton>(this, sid::kCancel, Tr("Cancel")), 0, wxALL, 2);
  buttons->Add(MakeChildWindow<wxButton>(this, sid::kApply, Tr("Apply")), 0, wxALL, 2);
  buttons->Add(MakeChildWindow<wxButton>(this, sid::kOk, Tr("OK")), 0, wxALL, 2);
  rows->Add(buttons, 0, wxEXPAND);
  SetSizer(rows);
}

void CSettingsDialog::FillControls() {
  const ConnectionValues& values = frame_->connection_values();
  address_->ChangeValue(wxString::FromUTF8(values.controller_address));
  local_address_->ChangeValue(wxString::FromUTF8(values.local_address));
  tcp_port_->SetValue(values.tcp_port);
  udp_port_->SetValue(values.udp_port);
}

void CSettingsDialog::SetState(const wxString& text) {
  state_->SetLabel(text);
  Layout();
}

void CSettingsDialog::OnSearch(wxCommandEvent&) { RunConnectionCheck(false); }
void CSettingsDialog::OnTest(wxCommandEvent&) { RunConnectionCheck(true); }

void CSettingsDialog::RunConnectionCheck(bool test) {
  frame_->ShowWaiting(true, Tr("Connecting...").utf8_string());
  FindWindow(sid::kApply)->Disable();
  FindWindow(sid::kOk)->Disable();
  SetState(Tr("State: searching for Kelo Controller ..."));
  ConnectionValues values;
  values.udp_port = udp_port_->GetValue();
  values.tcp_port = 0;
  if (test) {
    values.controller_address = address_->GetValue().utf8_string();
    values.local_address = local_address_->GetValue().utf8_string();
    values.tcp_port = tcp_port_->GetValue();
  }
  const ConnectResult result = frame_->ConnectController(test, values, true);
  const ConnectionValues& found = frame_->connection_values();
  wxString message;
  if (result == kConnected) {
    message = Tr("State: Kelo Controller found") + "\n\n" + Tr("Address: ") +
              wxString::FromUTF8(found.controller_address) + "\n" + Tr("Port: ") +
              wxString::Format("%d", found.tcp_port);
    FillControls();
    FindWindow(sid::kApply)->Enable();
    FindWindow(sid::kOk)->Enable();
    SetState(Tr("State: Kelo Controller found"));
  } else if (result == kNoUdp) {
    message = Tr("State: can't connect to the Kelo Controller UDP port.") + "\n\n" +
              Tr("*** No UDP Connection to the Kelo Controller! ***") + "\n\n" + Tr("Was the Kelo Controller started?") +
              "\n" + Tr("Please fill in the controller and client TCP address manually!");
    SetState(Tr("*** No UDP Connection to the Kelo Controller! ***"));
  } else {
    message = Tr("State: no TCP connection. Kelo Controller NOT found!") + "\n\n" +
              Tr("*** Kelo Controller NOT found! ***") + "\n" +
              (test ? Tr("Host seems to be: ") + wxString::FromUTF8(frame_->host_status()) + "\n\n" : wxString("\n")) +
              Tr("Please assure that controller and client are in the same subnet") + "\n" +
              Tr("Please fill in the controller and client address manually!");
    SetState(Tr("*** Kelo Controller NOT found! ***"));
  }
  frame_->ShowWaiting(false, {});
  kelo::ui::ShowMessageBox(this, message.utf8_string(), Tr("Connection state").utf8_string(), kelo::ui::MB_OK);
}

void CSettingsDialog::OnApply(wxCommandEvent& event) {
  if (address_->GetValue().empty()) {
    kelo::ui::ShowMessageBox(this, Tr("Kelo Controller address is missing!").utf8_string(), Tr("Error").utf8_string(),
                             kelo::ui::MB_ICONINFORMATION);
    return;
  }
  frame_->SetConnectionValues({address_->GetValue().utf8_string(), local_address_->GetValue().utf8_string(),
                               tcp_port_->GetValue(), udp_port_->GetValue()});
  const IniWriteResult written = frame_->WriteSettings();
  if (!written.written) {
    kelo::ui::ShowMessageBox(this, Tr("Error: can't save configuration!").utf8_string(), Tr("Error").utf8_string(),
                             kelo::ui::MB_ICONERROR);
    saved_ = false;
  } else {
    if (!saved_)
      kelo::ui::ShowMessageBox(this, Tr("State: configuration saved.").utf8_string(), Tr("Success").utf8_string(),
                               kelo::ui::MB_ICONINFORMATION);
    saved_ = true;
  }
  if (event.GetId() == sid::kOk) {
    EndModal(wxID_OK);
    return;
  }
  FindWindow(sid::kApply)->Disable();
}

void CSettingsDialog::OnValueChanged(wxCommandEvent& event) {
  event.Skip();
  saved_ = false;
  if (!built_) return;
  FindWindow(sid::kApply)->Enable();
  FindWindow(sid::kOk)->Enable();
}

}  // namespace kelo::assign
