/*
 * Hosts one view control per page and drives it by method name through IDispatch. Create makes the
 * window and control, then calls OnCreated; after that SetRecord picks the storage to show and
 * Bind hands it over, unless the control holds it already. The report and log pages share one
 * control class and differ in the section they look up. The chart page also turns menu commands
 * into control calls by way of one command table, which serves running, enabling and checking
 * alike.
 */
#include "frame/dialogs/property_page_record.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/contracts/view_interfaces.h"
#include "frame/app/resource_library.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/dispatch_call.h"
#include "frame/menus/wx_menu.h"
#include "platform/atl/ccomvariant.h"
#include "store/kelo_store_device.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreDevice;
using kelo::storage::sofNone;
using kelo::views::DIID__IGuiChartViewEvents;
using kelo::views::DISPID_CHART_VIEW_EVENTS_ON_RIGHTCLK;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

constexpr char kChartView[] = "{706EC8E0-33D4-4E1A-811B-35726600AC18}";
constexpr char kReportView[] = "{6631DAAC-2132-4AF3-9F2C-CD1AB5AD8928}";
constexpr char kReportSection[] = "{21092620-26D6-4FE9-BCBB-92D1959E5EB2}";
constexpr char kLogSection[] = "{F8DF51BC-2166-4BEE-AB98-98E45EA2E88D}";

constexpr UINT kTextChart = 4990;
constexpr UINT kTextReport = 4991;
constexpr UINT kTextLog = 4992;

struct ChartCommand {
  int command;
  bool is_operation;  // else a one-shot action
  long number;
};

// The numbers do not follow the order of the command ids (32783 is operation 4, while 32784 is 1),
// so they are looked up and not calculated. Operations and actions are numbered separately, each
// from 1.
constexpr ChartCommand kChartCommands[] = {
    {32784, true, 1},  {32785, true, 2},  {32786, true, 3},  {32783, true, 4},  {32812, true, 5},
    {32811, false, 1}, {32813, false, 2}, {32814, false, 3}, {32815, false, 4}, {32816, false, 5},
};

const ChartCommand* FindChartCommand(int command) {
  for (const ChartCommand& entry : kChartCommands) {
    if (entry.command == command) return &entry;
  }
  return nullptr;
}

// Borrows the pointer without AddRef. The object must outlive the call, and the value must not be
// cleared, since that would release a reference nobody took.
VARIANT Dispatch(IDispatch* object) {
  VARIANT value;
  value.vt = VT_DISPATCH;
  value.pdispVal = object;
  return value;
}

VARIANT Long(long number) {
  VARIANT value;
  value.vt = VT_I4;
  value.lVal = number;
  return value;
}

VARIANT Bool(bool on) {
  VARIANT value;
  value.vt = VT_BOOL;
  // VARIANT_TRUE is -1, so a C++ true, which converts to 1, cannot be stored directly.
  value.boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
  return value;
}

}  // namespace

CPropertyPageRecord::~CPropertyPageRecord() {
  // The control lets go of the record before its window goes.
  if (host_.IsCreated() && bound_ != 0) SetControlStorage(nullptr);
}

// OnCreated is virtual and needs the control, so it runs here at the end and not from the
// constructor, where a derived override would not be reached.
bool CPropertyPageRecord::Create(wxWindow* sheet) {
  if (!wxPanel::Create(sheet, wxID_ANY)) return false;
  if (FAILED(host_.Create(class_id_, this, control_id_)) || !host_.GetWindow()) return false;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(host_.GetWindow(), 1, wxEXPAND);
  SetSizer(sizer);
  OnCreated();
  return true;
}

HRESULT CPropertyPageRecord::SetControlStorage(IDispatch* storage) {
  if (with_initialise_)
    return CallMethod(GetControl(), u"SetStorage", {Dispatch(storage), Bool(storage != nullptr)});
  return CallMethod(GetControl(), u"SetStorage", {Dispatch(storage)});
}

// An invalid storage is ignored, so the control keeps what it showed before. bound_ changes only
// after SetStorage succeeds; after a failure the same storage is tried again at the next call.
void CPropertyPageRecord::Bind(const CKeloStorage& storage) {
  const auto identity = reinterpret_cast<std::uintptr_t>(storage.GetInterface());
  if (!storage.IsValid() || identity == bound_) return;
  if (FAILED(SetControlStorage(storage.GetDispatch()))) return;
  bound_ = identity;
  ++binds_;
}

CPropertyPageChart::CPropertyPageChart() : CPropertyPageRecord(kChartView, kIdControl, true) {}

// The callback holds a bare pointer to this page. This destructor runs before the base one, so
// events are cut off before the control lets go of the record.
CPropertyPageChart::~CPropertyPageChart() {
  if (chart_events_) chart_events_->Disconnect();
}

void CPropertyPageChart::OnCreated() {
  // Qualified because CPropertyPageRecord::Bind hides the event Bind of wxWidgets.
  wxPanel::Bind(wxEVT_MENU, &CPropertyPageChart::OnMenuCommand, this);
  wxPanel::Bind(wxEVT_UPDATE_UI, &CPropertyPageChart::OnUpdateCommand, this);
  chart_events_ = MakeComObject<CEventSink>(DIID__IGuiChartViewEvents, [this](DISPID id, DISPPARAMS*) {
    if (id == DISPID_CHART_VIEW_EVENTS_ON_RIGHTCLK) ShowContextMenu();
  });
  // Without the event the page simply has no context menu.
  if (!chart_events_->Connect(GetControl())) chart_events_ = nullptr;
}

// The page's own commands are claimed as long as the control exists. For others the question
// starts at the parent, so this page's update handler is not asked.
bool CPropertyPageChart::IsCommandClaimed(UINT command) {
  if (FindChartCommand(static_cast<int>(command))) return GetControl() != nullptr;
  wxWindow* above = GetParent();
  if (!above) return false;
  // Asked as a menu would ask: whoever answers the item's state owns it.
  wxUpdateUIEvent ask(kelo::menus::ToWindowId(command));
  ask.SetEventObject(this);
  // GetSetEnabled tells whether a handler called Enable at all, not what it passed. A command that
  // a window above has disabled therefore still counts as claimed and stays in the menu.
  return above->ProcessWindowEvent(ask) && ask.GetSetEnabled();
}

kelo::menus::Menu CPropertyPageChart::BuildContextMenu() {
  using kelo::app::MenuEntry;
  const std::optional<kelo::app::MenuResource> resource = kelo::app::CResourceLibrary::GetInstance().GetMenu(kMenuContext);
  if (!resource) return {};
  auto popup = std::find_if(resource->entries.begin(), resource->entries.end(),
                            [](const MenuEntry& entry) { return entry.kind == MenuEntry::kPopup; });
  if (popup == resource->entries.end()) return {};
  // Works on a copy of the first popup's entries, built anew for each right click, so the menu
  // follows what is answered at that moment.
  kelo::menus::Menu menu = popup->entries;
  kelo::menus::ReplaceOem(menu);
  kelo::menus::RemoveDisabledMenuItems(menu, [this](UINT id) { return IsCommandClaimed(id); });
  return menu;
}

void CPropertyPageChart::ShowContextMenu() {
  const kelo::menus::Menu entries = BuildContextMenu();
  if (entries.empty()) return;
  // Only operations are marked by this test, since one of them is current at a time; one-shot
  // actions stay plain items.
  std::unique_ptr<wxMenu> menu(kelo::menus::ToMenu(entries, [](UINT id) {
    const ChartCommand* entry = FindChartCommand(static_cast<int>(id));
    return entry && entry->is_operation;
  }));
  // PopupMenu returns once the menu is closed and does not take ownership, so the unique_ptr may
  // delete it afterwards.
  PopupMenu(menu.get());
}

void CPropertyPageChart::OnMenuCommand(wxCommandEvent& event) {
  // A skipped event travels on to the windows above. This covers foreign commands and also a chart
  // command whose call failed.
  if (!RunCommand(static_cast<int>(kelo::menus::ToCommandId(event.GetId())))) event.Skip();
}

void CPropertyPageChart::OnUpdateCommand(wxUpdateUIEvent& event) {
  const int command = static_cast<int>(kelo::menus::ToCommandId(event.GetId()));
  if (!FindChartCommand(command)) {
    event.Skip();
    return;
  }
  event.Enable(GetControl() != nullptr);
  if (event.IsCheckable()) event.Check(IsCommandChecked(command));
}

CString CPropertyPageChart::GetTitle() const { return LoadDialogText(kTextChart); }

void CPropertyPageChart::SetRecord(const CKeloStorage& record) { Bind(record); }

bool CPropertyPageChart::SaveChartSettings(const CKeloStorage& storage) {
  if (!GetControl() || !storage.IsValid()) return false;
  // An existing stream is used again; one is created only when none can be opened.
  CKeloStream stream = storage.GetStream(kChartStream, sofNone);
  if (!stream.IsValid()) stream = storage.CreateStream(kChartStream, sofNone);
  if (!stream.IsValid()) return false;
  // Despite its name, the control's method receives the stream as its argument and puts the
  // settings there.
  return SUCCEEDED(CallMethod(GetControl(), u"GetChartSettings", {Dispatch(stream.GetInterface())}));
}

// For example, 32786 calls SetOperation(3, true) and 32813 calls Command(2). False also means that
// the control is missing or the call failed.
bool CPropertyPageChart::RunCommand(int command) {
  const ChartCommand* entry = FindChartCommand(command);
  if (!entry || !GetControl()) return false;
  if (entry->is_operation) return SUCCEEDED(CallMethod(GetControl(), u"SetOperation", {Long(entry->number), Bool(true)}));
  return SUCCEEDED(CallMethod(GetControl(), u"Command", {Long(entry->number)}));
}

bool CPropertyPageChart::IsChartCommand(int command) { return FindChartCommand(command) != nullptr; }

// The control is asked each time, so the mark follows its real mode: with operation 4 current,
// only 32783 is checked. Actions are never checked.
bool CPropertyPageChart::IsCommandChecked(int command) const {
  const ChartCommand* entry = FindChartCommand(command);
  if (!entry || !entry->is_operation || !GetControl()) return false;
  CComVariant operation;
  if (FAILED(CallMethod(GetControl(), u"GetOperation", {}, &operation)) || FAILED(operation.ChangeType(VT_I4)))
    return false;
  return operation.lVal == entry->number;
}

CPropertyPageReport::CPropertyPageReport() : CPropertyPageReport(kReportSection) {}

// Keeps the pointer, not a copy, so the text must live as long as the page; the class ids passed
// in this file are static arrays.
CPropertyPageReport::CPropertyPageReport(const char* section_class)
    : CPropertyPageRecord(kReportView, kIdControl, false), section_class_(section_class) {}

CString CPropertyPageReport::GetTitle() const { return LoadDialogText(kTextReport); }

// Goes from the record to its device storage and on to the section. If the record or device is
// missing, the page keeps its earlier binding; a missing section ends the same way, because Bind
// ignores an invalid storage.
void CPropertyPageReport::SetRecord(const CKeloStorage& record) {
  if (!record.IsValid()) return;
  const CKeloStorage device = record.GetStorage(CKeloStoreDevice::GetClassId(), sofNone);
  if (!device.IsValid()) return;
  Bind(device.GetStorage(section_class_, sofNone));
}

CPropertyPageLog::CPropertyPageLog() : CPropertyPageReport(kLogSection) {}

CString CPropertyPageLog::GetTitle() const { return LoadDialogText(kTextLog); }

}  // namespace kelo::dialogs
