// CComGuiDeviceView: the device view control. It lists the devices of the
// device database it is bound to, one row per device and one column per
// visible information property, with each device's state icon, keeps the
// rows current while the devices engine changes the device storages, counts
// the devices that have an alarm and tells its container what the user
// double- or right-clicks and which operations the selected devices allow.
//
// The list window exists from CreateControlWindow until its parent
// destroys it, and holds a reference to the control while it lives;
// without it every method that needs the list answers E_FAIL. The control
// works on the GUI thread: the storages' change notifications reach it
// there (CAdviseMap), and deletions, repaints and alarm counts go through
// calls posted to the list, so a row is never removed inside the
// notification that reports its device gone.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/contracts/view_interfaces.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"
#include "views/common/advise_map.h"
#include "views/common/stock_properties.h"
#include "views/device/column_map.h"
#include "views/device/device_row.h"

class wxListCtrl;
class wxImageList;

namespace kelo::views::device {

class CComGuiDeviceView
    : public ComObject<
          kelo::com::DispatchImpl<CComGuiDeviceView, CStockCaption<CStockBackColor<CStockBasics<IGuiDeviceView2>>>>,
          IViewControlWindow, kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiDeviceView>> DispatchMembers();
  // The key below the registry path that holds the view's settings.
  static constexpr const char* kSettingsKey = "ViewDevice";

  CComGuiDeviceView();
  ~CComGuiDeviceView() override;

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  // IGuiDeviceView2.
  HRESULT get_Mode(ULONG* mode) override;
  HRESULT put_Mode(ULONG mode) override;
  HRESULT SetStorage(IDispatch* storage) override;
  HRESULT Refresh() override;
  HRESULT GetFocusedItem(VARIANT* item) override;
  HRESULT GetSelectedItems(VARIANT* items) override;
  HRESULT GetSelectedCount(ULONG* count) override;
  HRESULT IsFocused(BOOL* focused) override;
  HRESULT GetPossibleOperations(ULONG* operations) override;
  HRESULT Sort(ULONG sorting) override;
  HRESULT SelectAll() override;
  HRESULT SetRegistry(VARIANT registry) override;

  // For tests: the list while it lives, the number of repaints so far and
  // the current sort.
  wxListCtrl* GetList() const;
  unsigned GetRepaintCount() const { return repaints_; }
  int GetSortColumn() const { return sort_column_; }
  LONG GetSortDirection() const { return sort_direction_; }

  // The list's notifications (from its window).
  void OnDoubleClick();
  void OnRightClick();
  void OnColumnClick(int column);

 private:
  wxWindow* StockWindow() const override;
  class CDeviceList;
  using RowPtr = std::unique_ptr<CItemDataDeviceView>;

  void OnWindowGone();
  void OnChanged(CAdviseMap::Kind kind, LONG type, IDispatch* changed, IDispatch* child);
  void OnStorageChanged(LONG type, IDispatch* child);
  void OnPropertyChanged(IDispatch* changed);

  void Unbind();
  void Populate();
  void AddDevice(const kelo::corelib::CKeloStorage& device);
  void AddColumn(const kelo::corelib::CKeloProperty& property);
  void UpdateColumnWidth(const kelo::corelib::CKeloProperty& property);
  int LoadDeviceIcons(const kelo::corelib::CKeloStorage& device);
  void ApplyColumnWidths();
  void FillRow(long item);
  void RemovePendingDevice();
  void RemoveRow(IUnknown* device);
  void SortByColumn(int column, LONG direction);
  void ApplyMode();
  void RequestRefresh();
  void HandleRefresh();
  void PostAlarmCount();
  void UpdateAlarm(const kelo::corelib::CKeloProperty& alarm);
  int TextWidth(const CString& text) const;
  const CItemDataDeviceView* RowOf(long item) const;
  CComVariant ItemOf(long item) const;
  void SaveSettings() const;
  void LoadSettings();

  kelo::com::ConnectionPoint events_{this, DIID__IGuiDeviceViewEvents};
  CDeviceList* list_ = nullptr;
  wxImageList* small_images_ = nullptr;  // owned by the list
  wxImageList* large_images_ = nullptr;  // owned by the list
  kelo::corelib::CKeloStorage storage_;
  kelo::corelib::CKeloStorage device_list_;
  CColumnMap columns_;
  CAdviseMap advice_{[this](CAdviseMap::Kind kind, LONG type, IDispatch* changed, IDispatch* child) {
    OnChanged(kind, type, changed, child);
  }};
  std::map<std::string, int> icon_bases_;          // module class (upper case) → first image
  std::vector<CComPtr<IUnknown>> pending_;         // devices reported deleted
  std::map<IUnknown*, RowPtr> devices_;            // device storage identity → its row
  std::map<IUnknown*, CComPtr<IUnknown>> alarms_;  // alarm properties with a text, by identity
  int next_index_ = 0;
  std::string registry_;
  std::atomic<bool> refresh_pending_{false};
  unsigned repaints_ = 0;
  ULONG mode_ = 0;
  int sort_column_ = -1;
  LONG sort_direction_ = -1;
};

}  // namespace kelo::views::device
