#include "views/device/device_view.h"

#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <cctype>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/registry/registry.h"
#include "platform/ui/child_window.h"
#include "views/common/control_support.h"
#include "views/common/wx_text.h"
#include "views/device/state_icons.h"

namespace kelo::views::device {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

using kelo::views::Guarded;
using kelo::views::Out;

constexpr int kSmallIcon = 16;
constexpr int kLargeIcon = 32;
constexpr int kHeaderPadding = 18;

CComPtr<IUnknown> Identity(IUnknown* object) {
  CComPtr<IUnknown> identity;
  if (object) object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
  return identity;
}

std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The information property a sort key of Sort stands for; 0 for none.
ULONG SortProperty(ULONG sorting) {
  switch (sorting) {
    case gdvsDeviceName:
      return kDeviceName;
    case gdvsCompany:
      return kCompany;
    case gdvsType:
      return kType;
    case gdvsState:
      return kState;
    case gdvsLocation:
      return kLocation;
    default:
      return 0;
  }
}

bool IsDisplayedColumn(const CKeloProperty& property) {
  if (!property.IsValid()) return false;
  const ULONG id = property.GetId();
  return id != 0 && id != kNeverShown && id < kFirstReserved && !property.GetName().IsEmpty();
}

}  // namespace

// The control's window: the list itself. It keeps the control alive while
// it lives and tells it when it goes.
class CComGuiDeviceView::CDeviceList final : public wxListCtrl {
 public:
  CDeviceList(wxWindow* parent, int id, CComGuiDeviceView* control, long border)
      : wxListCtrl(parent, id, wxDefaultPosition, parent->GetClientSize(),
                   wxLC_REPORT | wxLC_AUTOARRANGE | wxLC_HRULES | wxLC_VRULES | border),
        reference_(control->GetUnknown()),
        control_(control) {
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { control_->OnDoubleClick(); });
    Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) { control_->OnRightClick(); });
    Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { control_->OnColumnClick(event.GetColumn()); });
  }
  ~CDeviceList() override { control_->OnWindowGone(); }

 private:
  CComPtr<IUnknown> reference_;
  CComGuiDeviceView* control_;
};

CComGuiDeviceView::CComGuiDeviceView() { AddConnectionPoint(&events_); }

CComGuiDeviceView::~CComGuiDeviceView() {
  SaveSettings();
  advice_.UnadviseAll();
}

wxListCtrl* CComGuiDeviceView::GetList() const { return list_; }

HRESULT CComGuiDeviceView::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (!window) return E_POINTER;
  if (!parent) return E_INVALIDARG;
  if (list_) return E_UNEXPECTED;
  return Guarded([&] {
    list_ = kelo::ui::MakeChildWindow<CDeviceList>(parent, id, this, BorderStyle());
    small_images_ = new wxImageList(kSmallIcon, kSmallIcon, false, 0);
    large_images_ = new wxImageList(kLargeIcon, kLargeIcon, false, 0);
    list_->AssignImageList(small_images_, wxIMAGE_LIST_SMALL);
    list_->AssignImageList(large_images_, wxIMAGE_LIST_NORMAL);
    // Images 0 to 7 are the view's own.
    LoadDeviceIcons(CKeloStorage());
    *window = list_;
    return S_OK;
  });
}

wxWindow* CComGuiDeviceView::GetControlWindow() { return list_; }
wxWindow* CComGuiDeviceView::StockWindow() const { return list_; }

void CComGuiDeviceView::OnWindowGone() {
  SaveSettings();
  list_ = nullptr;
  small_images_ = nullptr;
  large_images_ = nullptr;
  advice_.UnadviseAll();
  devices_.clear();
  alarms_.clear();
  pending_.clear();
}

HRESULT CComGuiDeviceView::get_Mode(ULONG* mode) {
  if (!mode) return E_FAIL;
  *mode = mode_;
  return S_OK;
}

HRESULT CComGuiDeviceView::put_Mode(ULONG mode) {
  mode_ = mode;
  return Guarded([&] {
    ApplyMode();
    return S_OK;
  });
}

void CComGuiDeviceView::ApplyMode() {
  if (!list_) return;
  list_->SetSingleStyle(mode_ == 0 ? wxLC_REPORT : wxLC_ICON);
  ApplyColumnWidths();
}

HRESULT CComGuiDeviceView::SetRegistry(VARIANT registry) {
  if (registry.vt != VT_BSTR) return E_FAIL;
  registry_ = kelo::text::Utf8ToAnsi(kelo::text::Utf16ToUtf8(registry.bstrVal ? registry.bstrVal : u""));
  return S_OK;
}

// ---- binding -------------------------------------------------------------

HRESULT CComGuiDeviceView::SetStorage(IDispatch* storage) {
  if (!list_) return E_FAIL;
  return Guarded([&] {
    SaveSettings();
    Unbind();
    storage_ = CKeloStorage(static_cast<IUnknown*>(storage));
    Populate();
    LoadSettings();
    // The rows come in unsorted: the sort that holds is applied again.
    if (sort_column_ != -1 && sort_direction_ != -1) SortByColumn(sort_column_, sort_direction_);
    return S_OK;
  });
}

void CComGuiDeviceView::Unbind() {
  advice_.UnadviseAll();
  columns_.ClearAssignments();
  alarms_.clear();
  pending_.clear();
  list_->DeleteAllItems();
  list_->DeleteAllColumns();
  devices_.clear();
  device_list_ = CKeloStorage();
  storage_ = CKeloStorage();
  next_index_ = 0;
}

void CComGuiDeviceView::Populate() {
  if (!storage_.IsValid()) return;
  device_list_ = storage_.GetStorage(kDeviceListClass, sofNoCreate);
  if (!device_list_.IsValid()) return;
  {
    wxWindowUpdateLocker frozen(list_);
    advice_.Advise(device_list_.GetUnknown(), CAdviseMap::Kind::kStorage);
    CKeloStorageEnumerator children(device_list_.GetStorageEnumerator());
    for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
      // Opened by name: the storage library hands out its one object of the
      // node, the one its change events name.
      AddDevice(device_list_.GetStorage(child.GetName().GetString(), sofNoCreate));
    }
    for (long item = 0; item < list_->GetItemCount(); ++item) FillRow(item);
    ApplyColumnWidths();
  }
  RequestRefresh();
  // Alarms that were already there count from the start.
  if (!alarms_.empty()) PostAlarmCount();
}

void CComGuiDeviceView::AddDevice(const CKeloStorage& device) {
  if (!device.IsValid()) return;
  const CComPtr<IUnknown> identity = Identity(device.GetUnknown());
  if (devices_.count(identity.Get())) return;
  CKeloStorage information = device.GetStorage(kInformationClass, sofNoCreate);
  if (!information.IsValid()) return;
  const int icon_base = LoadDeviceIcons(device);
  // Visible properties in ascending id. The columns come first: a report
  // list takes no row while it has no column.
  std::map<ULONG, CKeloProperty> properties;
  CKeloPropertyEnumerator enumerator(information.GetPropertyEnumerator());
  for (CKeloProperty property = enumerator.GetFirst(); property.IsValid(); property = enumerator.GetNext()) {
    if ((property.GetDisplay() & 1) == 0) properties.emplace(property.GetId(), property);
  }
  for (const auto& [id, property] : properties) AddColumn(property);
  if (list_->InReportView() && list_->GetColumnCount() == 0) return;

  auto row = std::make_unique<CItemDataDeviceView>(information, icon_base, next_index_++);
  const long item = list_->InsertItem(list_->GetItemCount(), wxString(), row->GetImage());
  if (item < 0) return;
  list_->SetItemPtrData(item, reinterpret_cast<wxUIntPtr>(row.get()));
  devices_[identity.Get()] = std::move(row);
}

void CComGuiDeviceView::AddColumn(const CKeloProperty& property) {
  if (!IsDisplayedColumn(property)) return;
  const int id = static_cast<int>(property.GetId());
  const CString name = property.GetName();
  if (columns_.GetColumn(id) == -1) {
    const int column = columns_.GetCount();
    if (list_->InsertColumn(column, ToWx(name), wxLIST_FORMAT_LEFT) < 0) return;
    columns_.Add(column, id);
    columns_.GrowWidth(column, TextWidth(name + "MMM") + kHeaderPadding);
  }
  columns_.GrowWidth(columns_.GetColumn(id), TextWidth(property.Build() + "MM"));
  advice_.Advise(property.GetInterface(), CAdviseMap::Kind::kProperty);
  if (id == kAlarm && !property.Build().IsEmpty()) {
    const CComPtr<IUnknown> alarm = Identity(property.GetInterface());
    alarms_[alarm.Get()] = alarm;
  }
}

void CComGuiDeviceView::UpdateColumnWidth(const CKeloProperty& property) {
  const int column = columns_.GetColumn(static_cast<int>(property.GetId()));
  if (column < 0) return;
  const int stored = columns_.GetWidth(column);
  const int width = TextWidth(property.Build() + "MM");
  columns_.SetWidth(column, width);
  if (static_cast<unsigned>(stored) < static_cast<unsigned>(width) && list_) list_->SetColumnWidth(column, width);
}

int CComGuiDeviceView::TextWidth(const CString& text) const {
  return list_ ? list_->GetTextExtent(ToWx(text)).GetWidth() : 0;
}

void CComGuiDeviceView::ApplyColumnWidths() {
  if (!list_ || !list_->InReportView()) return;
  for (int column = 0; column < columns_.GetCount() && column < list_->GetColumnCount(); ++column) {
    const int width = columns_.GetWidth(column);
    if (width > 0) list_->SetColumnWidth(column, width);
  }
}

int CComGuiDeviceView::LoadDeviceIcons(const CKeloStorage& device) {
  std::string module_class;
  if (device.IsValid()) {
    const CKeloStorage components = device.GetStorage(kComponentsClass, sofNoCreate);
    if (components.IsValid()) {
      const CKeloProperty property = components.GetProperty(kModuleClass, sofNoCreate);
      if (property.IsValid()) module_class = UpperCase(property.Build().GetString());
    }
  }
  if (!module_class.empty()) {
    const auto known = icon_bases_.find(module_class);
    if (known != icon_bases_.end()) return known->second;
  }
  std::vector<wxBitmap> small = ModuleStateIcons(module_class, kSmallIcon);
  std::vector<wxBitmap> large = ModuleStateIcons(module_class, kLargeIcon);
  const bool own = small.size() != kStateImageCount || large.size() != kStateImageCount;
  // The view's own icons are images 0 to 7, added once with the window.
  if (own && small_images_->GetImageCount() >= kStateImageCount) return 0;
  if (own) {
    small = OwnStateIcons(kSmallIcon);
    large = OwnStateIcons(kLargeIcon);
  }
  const int base = large_images_->GetImageCount();
  for (int offset = 0; offset < kStateImageCount; ++offset) {
    large_images_->Add(large[offset]);
    small_images_->Add(small[offset]);
  }
  if (!own) icon_bases_[module_class] = base;
  return base;
}

void CComGuiDeviceView::FillRow(long item) {
  const CItemDataDeviceView* row = RowOf(item);
  if (!row) return;
  for (int column = 0; column < columns_.GetCount(); ++column) {
    const int id = columns_.GetPropertyId(column);
    if (id >= 0) list_->SetItem(item, column, ToWx(row->GetText(static_cast<ULONG>(id))));
  }
  list_->SetItemImage(item, row->GetImage());
}

const CItemDataDeviceView* CComGuiDeviceView::RowOf(long item) const {
  if (!list_ || item < 0 || item >= list_->GetItemCount()) return nullptr;
  return reinterpret_cast<const CItemDataDeviceView*>(list_->GetItemData(item));
}

// ---- change notifications (on the GUI thread) ---------------------------

void CComGuiDeviceView::OnChanged(CAdviseMap::Kind kind, LONG type, IDispatch* changed, IDispatch* child) {
  if (!list_) return;
  try {
    if (kind == CAdviseMap::Kind::kStorage) OnStorageChanged(type, child);
    if (kind == CAdviseMap::Kind::kProperty) OnPropertyChanged(changed);
  } catch (...) {
  }
}

void CComGuiDeviceView::OnStorageChanged(LONG type, IDispatch* child) {
  if (!child || !CKeloStorage::IsKeloStorage(child)) return;
  if (type == STORE_CHANGE_TYPE_INSERT) {
    const long before = list_->GetItemCount();
    AddDevice(CKeloStorage(child));
    for (long item = 0; item < list_->GetItemCount(); ++item) {
      if (item >= before || columns_.GetCount() > 0) FillRow(item);
    }
    ApplyColumnWidths();
    if (sort_column_ != -1 && sort_direction_ != -1) SortByColumn(sort_column_, sort_direction_);
    return;
  }
  if (type == STORE_CHANGE_TYPE_DELETE) {
    pending_.push_back(Identity(child));
    list_->CallAfter([this] { RemovePendingDevice(); });
  }
}

void CComGuiDeviceView::RemovePendingDevice() {
  if (pending_.empty()) return;
  const CComPtr<IUnknown> device = pending_.front();
  pending_.erase(pending_.begin());
  RemoveRow(device.Get());
}

void CComGuiDeviceView::RemoveRow(IUnknown* device) {
  const auto found = devices_.find(device);
  if (found == devices_.end() || !list_) return;
  const long item = list_->FindItem(-1, reinterpret_cast<wxUIntPtr>(found->second.get()));
  if (item >= 0) list_->DeleteItem(item);
  // A device that goes takes its alarm with it.
  bool alarm_gone = false;
  for (auto it = alarms_.begin(); it != alarms_.end();) {
    const CKeloStorage owner = CKeloProperty(it->second.Get()).GetParent().GetParent();
    if (owner.IsValid() && Identity(owner.GetUnknown()).Get() == device) {
      it = alarms_.erase(it);
      alarm_gone = true;
    } else {
      ++it;
    }
  }
  advice_.UnadviseChildProperties(device);
  devices_.erase(found);
  if (alarm_gone) PostAlarmCount();
}

void CComGuiDeviceView::OnPropertyChanged(IDispatch* changed) {
  const CKeloProperty property(changed);
  if (property.IsValid()) {
    const ULONG id = property.GetId();
    if (id == kAlarm) UpdateAlarm(property);
    if (id == kFollowedWidth) UpdateColumnWidth(property);
  }
  RequestRefresh();
}

void CComGuiDeviceView::UpdateAlarm(const CKeloProperty& alarm) {
  const CComPtr<IUnknown> identity = Identity(alarm.GetInterface());
  if (!alarm.Build().IsEmpty()) {
    UpdateColumnWidth(alarm);
    alarms_[identity.Get()] = identity;
  } else {
    alarms_.erase(identity.Get());
  }
  PostAlarmCount();
}

void CComGuiDeviceView::PostAlarmCount() {
  if (!list_) return;
  list_->CallAfter([this] {
    VARIANT count;
    VariantInit(&count);
    count.vt = VT_I4;
    count.lVal = static_cast<LONG>(alarms_.size());
    DISPPARAMS params{&count, nullptr, 1, 0};
    events_.FireInvoke(DISPID_DEVICE_VIEW_ON_ALARM, &params);
  });
}

// ---- refresh --------------------------------------------------------------

HRESULT CComGuiDeviceView::Refresh() {
  if (!list_) return E_FAIL;
  return Guarded([&] {
    RequestRefresh();
    return S_OK;
  });
}

void CComGuiDeviceView::RequestRefresh() {
  if (!list_ || refresh_pending_.exchange(true)) return;
  list_->CallAfter([this] { HandleRefresh(); });
}

void CComGuiDeviceView::HandleRefresh() {
  refresh_pending_ = false;
  if (!list_) return;
  ++repaints_;
  for (long item = 0; item < list_->GetItemCount(); ++item) FillRow(item);
  list_->Refresh();
}

// ---- selection and focus -----------------------------------------------------

CComVariant CComGuiDeviceView::ItemOf(long item) const {
  CComVariant value;
  const CItemDataDeviceView* row = RowOf(item);
  if (row && row->GetDevice().IsValid()) value = CComVariant(row->GetDevice().GetDispatch());
  return value;
}

HRESULT CComGuiDeviceView::GetFocusedItem(VARIANT* item) {
  if (!list_ || !item) return E_FAIL;
  const long focused = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
  if (focused < 0) return E_FAIL;
  CComVariant value = ItemOf(focused);
  if (value.vt != VT_DISPATCH) return E_FAIL;
  VariantInit(item);
  return value.Detach(item);
}

HRESULT CComGuiDeviceView::GetSelectedItems(VARIANT* items) {
  if (!list_ || !items) return E_FAIL;
  std::vector<long> selected;
  for (long item = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
       item = list_->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
    selected.push_back(item);
  }
  if (selected.empty()) return E_FAIL;
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, static_cast<ULONG>(selected.size()));
  if (!array) return E_OUTOFMEMORY;
  for (LONG index = 0; index < static_cast<LONG>(selected.size()); ++index) {
    CComVariant value = ItemOf(selected[index]);
    SafeArrayPutElement(array, &index, &value);
  }
  VariantInit(items);
  items->vt = VT_ARRAY | VT_VARIANT;
  items->parray = array;
  return S_OK;
}

HRESULT CComGuiDeviceView::GetSelectedCount(ULONG* count) {
  if (!list_ || !count) return E_FAIL;
  *count = static_cast<ULONG>(list_->GetSelectedItemCount());
  return S_OK;
}

HRESULT CComGuiDeviceView::IsFocused(BOOL* focused) {
  if (!list_ || !focused) return E_FAIL;
  *focused = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED) >= 0 ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CComGuiDeviceView::GetPossibleOperations(ULONG* operations) {
  if (!list_ || !operations) return E_FAIL;
  return Guarded([&] {
    ULONG allowed = 0;
    for (long item = list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item >= 0;
         item = list_->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
      if (const CItemDataDeviceView* row = RowOf(item)) allowed |= row->GetPossibleOperations();
    }
    *operations = allowed;
    return S_OK;
  });
}

HRESULT CComGuiDeviceView::SelectAll() {
  if (!list_) return E_FAIL;
  for (long item = 0; item < list_->GetItemCount(); ++item) {
    list_->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  }
  return S_OK;
}

void CComGuiDeviceView::OnDoubleClick() {
  CComVariant item;
  if (FAILED(GetFocusedItem(&item))) return;
  DISPPARAMS params{&item, nullptr, 1, 0};
  events_.FireInvoke(DISPID_DEVICE_VIEW_ON_DBLCLICK, &params);
}

void CComGuiDeviceView::OnRightClick() {
  CComVariant item;
  if (FAILED(GetFocusedItem(&item))) item.Clear();
  DISPPARAMS params{&item, nullptr, 1, 0};
  events_.FireInvoke(DISPID_DEVICE_VIEW_ON_RIGHTCLICK, &params);
}

// ---- sorting ---------------------------------------------------------------

void CComGuiDeviceView::OnColumnClick(int column) { SortByColumn(column, -1); }

HRESULT CComGuiDeviceView::Sort(ULONG sorting) {
  if (!list_) return E_FAIL;
  return Guarded([&] {
    const ULONG property = SortProperty(sorting);
    if (property == 0) return S_OK;
    const int column = columns_.GetColumn(static_cast<int>(property));
    if (column >= 0) SortByColumn(column, -1);
    return S_OK;
  });
}

void CComGuiDeviceView::SortByColumn(int column, LONG direction) {
  if (!list_ || column < 0 || column >= list_->GetColumnCount()) return;
  // Each click goes on: as added → ascending → descending → as added.
  if (direction == -1) {
    direction = sort_column_ == column && sort_direction_ != -1 ? sort_direction_ : kSortAsAdded;
    direction = direction == kSortAsAdded     ? kSortAscending
                : direction == kSortAscending ? kSortDescending
                                              : kSortAsAdded;
  }
  if (static_cast<ULONG>(direction) > kSortAscending) direction = kSortDescending;
  struct Order {
    ULONG property;
    LONG direction;
  } order{static_cast<ULONG>(columns_.GetPropertyId(column)), direction};
  if (columns_.GetPropertyId(column) >= 0) {
    list_->SortItems(
        [](wxIntPtr first, wxIntPtr second, wxIntPtr data) -> int {
          const auto* a = reinterpret_cast<const CItemDataDeviceView*>(first);
          const auto* b = reinterpret_cast<const CItemDataDeviceView*>(second);
          const auto* o = reinterpret_cast<const Order*>(data);
          if (!a || !b) return 0;
          return a->Compare(*b, o->property, o->direction);
        },
        reinterpret_cast<wxIntPtr>(&order));
  }
  // The arrow points up for ascending, down for descending, as in the
  // record list; none for the order of insertion.
  if (direction == kSortAsAdded) {
    list_->RemoveSortIndicator();
  } else {
    list_->ShowSortIndicator(column, direction == kSortAscending);
  }
  sort_column_ = column;
  sort_direction_ = direction;
}

// ---- settings --------------------------------------------------------------

namespace {

std::string SettingsKey(const std::string& registry) {
  std::string key = registry;
  if (!key.empty() && key.back() != '\\') key += '\\';
  return key + CComGuiDeviceView::kSettingsKey;
}

bool ReadDword(HKEY key, const char* name, DWORD& value) {
  DWORD type = 0;
  DWORD size = sizeof(value);
  DWORD read = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&read), &size) != ERROR_SUCCESS) return false;
  if (type != REG_DWORD || size != sizeof(read)) return false;
  value = read;
  return true;
}

void WriteDword(HKEY key, const char* name, DWORD value) {
  RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
}

}  // namespace

void CComGuiDeviceView::SaveSettings() const {
  if (registry_.empty() || !storage_.IsValid()) return;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, SettingsKey(registry_).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  WriteDword(key, "Mode", mode_);
  WriteDword(key, "SortColumn", static_cast<DWORD>(sort_column_));
  WriteDword(key, "SortDirection", static_cast<DWORD>(sort_direction_));
  RegCloseKey(key);
}

void CComGuiDeviceView::LoadSettings() {
  if (registry_.empty() || !storage_.IsValid()) return;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SettingsKey(registry_).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  DWORD value = 0;
  if (ReadDword(key, "Mode", value) && value != 0xFFFFFFFF) {
    mode_ = value;
    ApplyMode();
  }
  if (ReadDword(key, "SortColumn", value)) sort_column_ = static_cast<int>(value);
  if (ReadDword(key, "SortDirection", value)) sort_direction_ = static_cast<LONG>(value);
  RegCloseKey(key);
}

}  // namespace kelo::views::device
