/*
 * Shows a fixed table of test programs and sends start and stop requests for the document's device
 * to the devices engine. The constructor builds the window, and the initial update fills the list
 * once, with each column as wide as its widest text. Both buttons go through SendControl, which
 * passes on the device and the hint but nothing from the list.
 */
#include "frame/views/view_validator.h"

#include <wx/sizer.h>

#include "platform/atl/ccomvariant.h"

namespace kelo::views {

using kelo::devices_engine::IEngineDevices;
using kelo::corelib::CKeloStorage;

namespace {

struct TestProgram {
  const char* type;
  const char* name;
  const char* remark;
};

// The fixed programs and headers, not translated.
constexpr TestProgram kTestPrograms[] = {
    {"A", "Air Leakage", ""},
    {"B", "Empty Chamber", ""},
    {"B", "Hollow load A", ""},
    {"C", "Dryness, solid load, double wrapped", ""},
};
constexpr const char* kHeaders[] = {"Typ", "Name", "Bemerkung"};
constexpr int kColumnMargin = 12;

}  // namespace

CViewValidator::CViewValidator(wxWindow* parent, CDocument& document) : CView(parent, document) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
  list_ = new wxListCtrl(box->GetStaticBox(), 1045, wxDefaultPosition, wxDefaultSize,
                         wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
  box->Add(list_, 1, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  auto* start = new wxButton(this, kIdValidatorStart, "Start");
  auto* stop = new wxButton(this, kIdValidatorStop, "Stop");
  buttons->Add(start, 0, wxBOTTOM, 4);
  buttons->Add(stop, 0);
  auto* sizer = new wxBoxSizer(wxHORIZONTAL);
  sizer->Add(box, 1, wxEXPAND | wxALL, 7);
  sizer->Add(buttons, 0, wxTOP | wxRIGHT, 7);
  SetSizer(sizer);
  start->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SendControl(1); });
  stop->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SendControl(0); });
}

void CViewValidator::OnInitialUpdate() {
  // Existing columns mark the list as filled; without this test a second call would add the
  // columns and rows again.
  if (list_->GetColumnCount() > 0) return;
  for (int column = 0; column < 3; ++column) {
    list_->InsertColumn(column, kHeaders[column], wxLIST_FORMAT_LEFT);
    // The header sets the least width, so a column whose cells are all empty still shows its
    // title; AddTestRow can only raise it.
    widths_[column] = list_->GetTextExtent(kHeaders[column]).GetWidth();
  }
  for (const TestProgram& program : kTestPrograms) AddTestRow(program.type, program.name, program.remark);
  // Widths are final only after the last row was added, so they are applied here and not row by
  // row.
  for (int column = 0; column < 3; ++column) list_->SetColumnWidth(column, widths_[column] + kColumnMargin);
  Layout();
}

void CViewValidator::AddTestRow(const char* type, const char* name, const char* remark) {
  const long row = list_->InsertItem(list_->GetItemCount(), type);
  list_->SetItem(row, 1, name);
  list_->SetItem(row, 2, remark);
  const char* texts[] = {type, name, remark};
  for (int column = 0; column < 3; ++column)
    widths_[column] = std::max(widths_[column], list_->GetTextExtent(texts[column]).GetWidth());
}

bool CViewValidator::SendControl(LONG hint) {
  const CKeloStorage& device = GetDocument().GetStorage();
  if (!device.IsValid()) return false;
  IViewHost& host = GetDocument().GetHost();
  CComPtr<IEngineDevices> devices = host.GetEngineDevices();
  if (!devices) return false;
  // Asked last, because the check may bring up a login; without a valid device or an engine the
  // user is not bothered with one.
  if (!host.IsRightEnabled(kDeviceObjectName, kRightModify, true)) return false;
  CComVariant storage;
  // The variant releases its pointer when it is destroyed, so it needs the reference added here;
  // otherwise it would give up one that belongs to the device storage.
  storage.vt = VT_DISPATCH;
  storage.pdispVal = device.GetDispatch();
  storage.pdispVal->AddRef();
  CComVariant out;
  devices->Control(storage, CComVariant(static_cast<int>(hint)), CComVariant(), &out);
  // True means the request was handed to the engine; the call's own result is not part of the
  // answer.
  return true;
}

bool CViewValidator::OnCommand(UINT command) { return command == ID_CMD_START_TRACKING; }

std::optional<bool> CViewValidator::GetCommandState(UINT command) {
  if (command == ID_CMD_START_TRACKING) return true;
  return std::nullopt;
}

}  // namespace kelo::views
