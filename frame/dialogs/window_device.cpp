/*
 * Hosts the device view control in a panel and turns menu commands and control events into work on
 * devices. The ids in kCommands share one handler, and ExecuteCommand passes the same
 * IsCommandEnabled test that the update handler uses. Selection, focus and view mode are read from
 * the control when needed, not kept here. Engines, rights, documents and the alarm state are
 * reached through host_. The event sink calls back into the panel and therefore has to be
 * disconnected before the panel is gone.
 */
#include "frame/dialogs/window_device.h"

#include <wx/sizer.h>

#include <iterator>

#include "platform/contracts/view_ids.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "frame/configurators/auditor.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/message_writer.h"
#include "kits/dialog_kit/window_helpers.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/ui/message_box.h"
#include "store/kelo_store_object_device.h"
#include "store/kelo_store_service_notes.h"
#include "store/kelo_store_user_defined.h"

namespace kelo::dialogs {

using kelo::devices_engine::IEngineDevices;
using kelo::views::DIID__IGuiDeviceViewEvents;
using kelo::views::DISPID_DEVICE_VIEW_ON_ALARM;
using kelo::views::DISPID_DEVICE_VIEW_ON_DBLCLICK;
using kelo::views::DISPID_DEVICE_VIEW_ON_RIGHTCLICK;
using kelo::views::IGuiDeviceView;
using kelo::views::IGuiDeviceView2;
using kelo::views::gdvoConnect;
using kelo::views::gdvoDelete;
using kelo::views::gdvoDisconnect;
using kelo::views::gdvsCompany;
using kelo::views::gdvsDeviceName;
using kelo::views::gdvsLocation;
using kelo::views::gdvsState;
using kelo::views::gdvsType;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CComVariantList;
using kelo::corelib::CKeloStorage;

using kelo::store::CKeloStoreObjectDevice;
using kelo::store::CKeloStoreRoutineTest;
using kelo::store::CKeloStoreServiceNotes;

using kelo::protocol::IEngineProtocol;
namespace {

// An id has to be listed here to be bound at all, and needs a case in IsCommandEnabled, whose
// default refuses it.
constexpr int kCommands[] = {
    ID_VIEW_DEVICES_REPORT, ID_VIEW_DEVICES_ICONS, ID_DEVICE_CONNECT,       ID_DEVICE_DISCONNECT, ID_DEVICE_DELETE,
    ID_DEVICE_RECORDS,      ID_DEVICE_PDF_LIST,    ID_DEVICE_SETTINGS,      ID_DEVICE_VALIDATOR,  ID_DEVICE_ROUTINE_TEST,
    ID_DEVICE_SERVICE_NOTES, ID_USERS,             ID_DEVICE_LOAD,          ID_SORT_DEVICE_NAME,  ID_SORT_COMPANY,
    ID_SORT_TYPE,           ID_SORT_STATE,         ID_SORT_LOCATION,        ID_EDIT_SELECT_ALL,
};

// Pairs a menu id with the value the view's Sort takes. A new order needs a row in kSortCommands,
// an entry in kCommands and a case in IsCommandEnabled, but none in ExecuteCommand.
struct SortCommand {
  int id;
  ULONG sorting;
};
constexpr SortCommand kSortCommands[] = {
    {ID_SORT_DEVICE_NAME, gdvsDeviceName}, {ID_SORT_COMPANY, gdvsCompany},   {ID_SORT_TYPE, gdvsType},
    {ID_SORT_STATE, gdvsState},           {ID_SORT_LOCATION, gdvsLocation},
};

constexpr ULONG kViewReport = 0;
constexpr ULONG kViewIcons = 1;
constexpr ULONG kRightsDelete = 6;  // the delete right together with modify
// Serves the audit, both for asking whether deletions are recorded and for the entry itself; the
// permission check uses kRightsDelete.
constexpr ULONG kKindDelete = CKeloStoreObjectDevice::DELETE;
constexpr UINT kTextDeleteOne = 8100;
constexpr UINT kTextDeleteMany = 8101;
constexpr UINT kTextDeleteFailed = 8102;
constexpr UINT kTextNoCompany = 7002;
constexpr ULONG kNotifyRemoved = 4;

std::string Utf8(const CString& text) { return std::string(ToWx(text).utf8_str()); }

// Validity is tested first, so an empty device, such as the one GetFocusedDevice returns on
// failure, answers false without a lookup.
bool HasChildOfClass(const CKeloStorage& device, LPCSTR class_id) {
  return device.IsValid() && device.GetStorage(class_id).IsValid();
}

}  // namespace

CWindowDevice::~CWindowDevice() {
  // The sink's callback captures this, so it must not fire once the panel is gone. OnDestroyWindow
  // may have disconnected it already.
  if (sink_) sink_->Disconnect();
}

bool CWindowDevice::Create(wxWindow* parent, wxWindowID id) {
  if (!wxPanel::Create(parent, id)) return false;
  for (int command : kCommands) {
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { ExecuteCommand(event.GetId()); }, command);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
      event.Enable(IsCommandEnabled(event.GetId()));
      if (event.GetId() == ID_VIEW_DEVICES_REPORT || event.GetId() == ID_VIEW_DEVICES_ICONS)
        event.Check(IsCommandChecked(event.GetId()));
    }, command);
  }
  Bind(wxEVT_DESTROY, &CWindowDevice::OnDestroyWindow, this);
  // The panel counts as created even when the control cannot be made. Sizer, registry path and
  // sink are then left out.
  if (FAILED(view_.Create(this, kIdView))) return true;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(view_.GetWindow(), 1, wxEXPAND);
  SetSizer(sizer);
  if (CComPtr<IGuiDeviceView2> view = view_.Query<IGuiDeviceView2>())
    view->SetRegistry(CComVariant(host_.GetRegistryPath().GetString()));
  sink_ = MakeComObject<CEventSink>(DIID__IGuiDeviceViewEvents,
                                    [this](DISPID event, DISPPARAMS* arguments) { OnViewEvent(event, arguments); });
  sink_->Connect(view_.GetControl());
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    wxWindow* window = view_.GetWindow();
    // Focus that reaches the panel is passed on to the control, but not when a window inside the
    // control has it already, which would otherwise lose it.
    if (window && !FocusIsInside(window)) window->SetFocus();
    event.Skip();
  });
  return true;
}

void CWindowDevice::OnDestroyWindow(wxWindowDestroyEvent& event) {
  // Destroy events of child windows propagate up to the panel. Without this test the end of a
  // child would already cut the sink and empty the view.
  if (event.GetEventObject() == this) {
    // Disconnected first, so that events raised while the view lets go of its storage no longer
    // reach the panel.
    if (sink_) sink_->Disconnect();
    if (CComPtr<IGuiDeviceView> view = GetView()) view->SetStorage(nullptr);
  }
  event.Skip();
}

void CWindowDevice::SetDeviceStorage(const CKeloStorage& storage) {
  if (CComPtr<IGuiDeviceView> view = GetView()) view->SetStorage(storage.GetDispatch());
}

// False means only that the control's answer could not be read as an array of variants. A missing
// view or an empty selection gives true with an empty list, so callers have to look at the list as
// well. Elements that are not valid storages are dropped.
bool CWindowDevice::GetSelection(std::vector<CKeloStorage>* devices) const {
  devices->clear();
  CComPtr<IGuiDeviceView> view = GetView();
  if (!view) return true;
  CComVariant items;
  // The view answers a failure when nothing is selected.
  if (FAILED(view->GetSelectedItems(&items))) return true;
  if (items.vt != (VT_ARRAY | VT_VARIANT)) return false;
  CComVariantList values;
  if (!CComSafeArrayExt::VariantToVariantArray(items, values)) return false;
  for (int i = 0; i < static_cast<int>(values.GetSize()); ++i) {
    CKeloStorage device(values[i]);
    if (device.IsValid()) devices->push_back(device);
  }
  return true;
}

// The result is a mask of gdvo flags. 0 stands for a missing view or a failed call and disables
// connect, disconnect and delete alike.
ULONG CWindowDevice::GetPossibleOperations() const {
  CComPtr<IGuiDeviceView> view = GetView();
  ULONG operations = 0;
  if (!view || FAILED(view->GetPossibleOperations(&operations))) return 0;
  return operations;
}

CKeloStorage CWindowDevice::GetFocusedDevice() const {
  CComPtr<IGuiDeviceView> view = GetView();
  CComVariant item;
  if (!view || FAILED(view->GetFocusedItem(&item))) return CKeloStorage();
  return CKeloStorage(item);
}

ULONG CWindowDevice::GetMode() const {
  ULONG mode = kViewReport;
  // Returns the constant and not mode, since the failed call may have changed mode.
  if (FAILED(view_.GetMode(&mode))) return kViewReport;
  return mode;
}

void CWindowDevice::SetMode(ULONG mode) {
  if (view_.IsCreated() && GetMode() != mode) view_.SetMode(mode);
}

bool CWindowDevice::IsCommandChecked(int id) {
  if (id == ID_VIEW_DEVICES_REPORT) return GetMode() == kViewReport;
  if (id == ID_VIEW_DEVICES_ICONS) return GetMode() == kViewIcons;
  return false;
}

// Runs for update events as well as before a command is carried out, so it should only read state.
// A missing view or a failed count is treated as no selection.
bool CWindowDevice::IsCommandEnabled(int id) {
  CComPtr<IGuiDeviceView> view = GetView();
  ULONG selected = 0;
  const bool selection = view && SUCCEEDED(view->GetSelectedCount(&selected)) && selected > 0;
  switch (id) {
    case ID_VIEW_DEVICES_REPORT:
    case ID_VIEW_DEVICES_ICONS:
    case ID_USERS:
    case ID_SORT_DEVICE_NAME:
    case ID_SORT_COMPANY:
    case ID_SORT_TYPE:
    case ID_SORT_STATE:
    case ID_SORT_LOCATION: return true;
    case ID_DEVICE_CONNECT: return (GetPossibleOperations() & gdvoConnect) != 0;
    case ID_DEVICE_DISCONNECT: return (GetPossibleOperations() & gdvoDisconnect) != 0;
    case ID_DEVICE_DELETE: return (GetPossibleOperations() & gdvoDelete) != 0;
    case ID_DEVICE_RECORDS:
    case ID_DEVICE_PDF_LIST:
    case ID_DEVICE_SETTINGS:
    case ID_DEVICE_VALIDATOR: return selection;
    // This command and the service notes are enabled by the focused device alone, whereas carrying
    // them out goes through the whole selection; OpenForSelected skips the devices without the
    // child storage.
    case ID_DEVICE_ROUTINE_TEST: return HasChildOfClass(GetFocusedDevice(), CKeloStoreRoutineTest::GetClassId());
    case ID_DEVICE_SERVICE_NOTES: return HasChildOfClass(GetFocusedDevice(), CKeloStoreServiceNotes::GetClassId());
    case ID_DEVICE_LOAD:
      return selection && host_.IsAssignAvailable() && host_.IsSurveillance() && host_.IsDeviceLoadEnabled();
    case ID_EDIT_SELECT_ALL: return view && FocusIsInside(view_.GetWindow());
    default: return false;
  }
}

// True means that the command was enabled and dispatched, not that it had an effect: a deletion
// the operator declines also returns true.
bool CWindowDevice::ExecuteCommand(int id) {
  if (!IsCommandEnabled(id)) return false;
  switch (id) {
    case ID_VIEW_DEVICES_REPORT: SetMode(kViewReport); break;
    case ID_VIEW_DEVICES_ICONS: SetMode(kViewIcons); break;
    case ID_DEVICE_CONNECT: ConnectSelected(true); break;
    case ID_DEVICE_DISCONNECT: ConnectSelected(false); break;
    case ID_DEVICE_DELETE: DeleteSelected(); break;
    case ID_DEVICE_RECORDS: OpenForSelected(kTemplateRecords); break;
    case ID_DEVICE_PDF_LIST: OpenForSelected(kTemplatePdfList); break;
    case ID_DEVICE_SETTINGS: OpenForSelected(kTemplateSettings); break;
    case ID_DEVICE_VALIDATOR:
      if (host_.GetEngineDevices()) OpenForSelected(kTemplateValidator);
      break;
    case ID_DEVICE_ROUTINE_TEST: OpenForSelected(kTemplateRoutineTest, CKeloStoreRoutineTest::GetClassId()); break;
    case ID_DEVICE_SERVICE_NOTES: OpenForSelected(kTemplateServiceNotes, CKeloStoreServiceNotes::GetClassId()); break;
    case ID_USERS: OpenUserDocument(); break;
    case ID_DEVICE_LOAD: HandOverSelected(); break;
    case ID_EDIT_SELECT_ALL: GetView()->SelectAll(); break;
    default:
      // Of the ids IsCommandEnabled lets through, only the sort commands have no case above, so
      // they end up here.
      for (const SortCommand& sort : kSortCommands) {
        if (sort.id == id) GetView()->Sort(sort.sorting);
      }
      break;
  }
  return true;
}

void CWindowDevice::ConnectSelected(bool connect) {
  CComPtr<IEngineDevices> engine = host_.GetEngineDevices();
  std::vector<CKeloStorage> devices;
  if (!engine || !GetSelection(&devices)) return;
  // A device the engine refuses is skipped; the others go on.
  for (const CKeloStorage& device : devices) {
    const CComVariant storage(device.GetDispatch());
    if (connect) {
      // A device has to be created in the engine before it can be connected; if creation fails,
      // connecting is not tried. Disconnecting needs no such step.
      if (SUCCEEDED(engine->CreateDevices(storage))) engine->ConnectDevices(storage);
    } else {
      engine->DisconnectDevices(storage);
    }
  }
}

// The right is checked before the question, so an operator without it is never asked. After the
// confirmation each device is handled by itself: destroyed in the engine, audited if required,
// then removed from its parent storage.
void CWindowDevice::DeleteSelected() {
  const LPCSTR rights_name = CKeloStoreObjectDevice::GetStorageName();
  if (!host_.IsRightEnabled(rights_name, kRightsDelete, true)) return;
  std::vector<CKeloStorage> devices;
  // An unreadable selection is reported as a failed deletion, while an empty one ends quietly
  // below.
  if (!GetSelection(&devices)) {
    CMessageWriter::GetInstance()->WriteMessage(kTextDeleteFailed);
    return;
  }
  if (devices.empty()) return;
  CString question = LoadDialogText(devices.size() == 1 ? kTextDeleteOne : kTextDeleteMany);
  if (devices.size() > 1) {
    // Format writes into question, so the pattern is kept in a copy. With three devices the text
    // of 8101 is filled with 3; a single device uses 8100 unformatted.
    CString format = question;
    question.Format(format.GetString(), static_cast<int>(devices.size()));
  }
  if (kelo::ui::ShowMessageBox(this, Utf8(question), "", kelo::ui::MB_YESNO | kelo::ui::MB_ICONWARNING) !=
      kelo::ui::IDYES) {
    return;
  }
  CComPtr<IEngineDevices> engine = host_.GetEngineDevices();
  if (!engine) {
    CMessageWriter::GetInstance()->WriteMessage(kTextDeleteFailed);
    return;
  }
  for (const CKeloStorage& device : devices) {
    // A device the engine does not destroy stays in its parent and gets no audit entry; the loop
    // goes on with the next.
    if (FAILED(engine->DestroyDevices(CComVariant(device.GetDispatch())))) continue;
    const CKeloStorage parent = device.GetParent();
    // A deletion is audited as every deletion is: the deleted object is the
    // old value, nothing the new one.
    CComPtr<IDispatch> session = host_.GetUserSession();
    if (kelo::configurators::IsChangeAudited(session.Get(),
                                             [&] { return host_.IsAuditEnabled(rights_name, kKindDelete); })) {
      // Written before RemoveStorage below, so the entry's state is taken while the device is
      // still in its parent.
      if (CComPtr<IEngineProtocol> protocol = host_.GetEngineProtocol())
        protocol->Add(session, CComBSTR(rights_name), kKindDelete, CComVariant(),
                      kelo::configurators::AuditEntryState(device), nullptr);
    }
    // Clients are notified only after a successful removal, so the storage they look at no longer
    // holds the device.
    if (parent.IsValid() && parent.RemoveStorage(device)) parent.NotifyClients(kNotifyRemoved, device.GetDispatch());
  }
}

void CWindowDevice::OpenDocument(int template_id, const CKeloStorage& storage) {
  bool existed = false;
  IFrameDocument* document = host_.CreateDocument(template_id, host_.GetDocumentName(storage), &existed);
  if (!document) return;
  // A document that was already open is only brought to the front; the storage is attached to a
  // newly created one.
  if (existed) {
    document->Activate();
  } else {
    document->AttachStorage(storage);
  }
}

void CWindowDevice::OpenForSelected(int template_id, LPCSTR child_class) {
  std::vector<CKeloStorage> devices;
  if (!GetSelection(&devices)) return;
  for (const CKeloStorage& device : devices) {
    // A null child_class means no filter. Otherwise, if one of three selected devices lacks the
    // child storage, two documents are opened.
    if (child_class && !HasChildOfClass(device, child_class)) continue;
    OpenDocument(template_id, device);
  }
}

void CWindowDevice::OpenUserDocument() {
  const CKeloStorage users = host_.GetUsersStorage();
  if (!users.IsValid()) return;
  bool existed = false;
  IFrameDocument* document = host_.CreateDocument(kTemplateUsers, host_.GetDocumentName(users), &existed);
  if (!document) return;
  // With a company, the start page is set before the document is activated or given its storage.
  // Without one the operator gets a message first, and the document opens all the same.
  if (host_.HasCompany()) {
    document->SetPreselectedPage(kPageCompanyExists);
  } else {
    kelo::ui::ShowMessageBox(this, Utf8(LoadDialogText(kTextNoCompany)), "", kelo::ui::MB_OK);
  }
  if (existed) {
    document->Activate();
  } else {
    document->AttachStorage(users);
  }
}

void CWindowDevice::HandOverSelected() {
  std::vector<CKeloStorage> devices;
  if (GetSelection(&devices) && !devices.empty()) host_.HandOverToAssign(devices);
}

void CWindowDevice::OnViewEvent(DISPID id, DISPPARAMS* arguments) {
  // Guards each access to rgvarg[0]: an event without arguments must not be indexed.
  const bool has_argument = arguments && arguments->cArgs >= 1;
  switch (id) {
    case DISPID_DEVICE_VIEW_ON_DBLCLICK: {
      if (!has_argument) return;
      const CKeloStorage device(arguments->rgvarg[0]);
      // A double click does nothing for a device without a routine test storage.
      if (HasChildOfClass(device, CKeloStoreRoutineTest::GetClassId())) OpenDocument(kTemplateRoutineTest, device);
      break;
    }
    case DISPID_DEVICE_VIEW_ON_RIGHTCLICK:
      // The menu is shown even when the event names no device; the host then receives an empty
      // storage.
      host_.ShowDeviceContextMenu(this, has_argument ? CKeloStorage(arguments->rgvarg[0]) : CKeloStorage());
      break;
    case DISPID_DEVICE_VIEW_ON_ALARM: {
      if (!has_argument) return;
      CComVariant count(arguments->rgvarg[0]);
      // Brings the argument to a 32-bit integer before lVal is read. A count of 0 clears the alarm
      // state and 3 sets it; an argument that cannot be converted leaves it as it was.
      if (SUCCEEDED(count.ChangeType(VT_I4))) host_.SetAlarmState(count.lVal != 0);
      break;
    }
    default: break;
  }
}

}  // namespace kelo::dialogs
