// CComGuiPropertyView: the property view control. Bound to a storage with
// SetStorage, it shows, edits, validates and writes back the properties of
// that storage and of its child storages as a two-column option tree:
// label left, value right, one row per shown property, the editor chosen
// from the property's control and type codes.
//
// The tree window exists from CreateControlWindow until its parent
// destroys it and holds a reference to the control while it lives; the
// methods that need it answer E_FAIL before and after. In listen mode the
// control follows the storages' and properties' change events: they only
// queue changes, which a pass posted to the control's window applies.
// GUI thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"
#include "views/common/advise_map.h"
#include "views/common/stock_properties.h"
#include "views/option_tree/option_tree_window.h"
#include "views/property/map_accessory.h"
#include "views/property/map_changes.h"
#include "views/property/property_bindings.h"

namespace kelo::views::property {

// Read-only by the property's own attributes: the read-only flag, or a
// value to be written once (ui bit 2) that is there already.
bool ReadOnlyByItself(const kelo::corelib::CKeloProperty& property);

class CComGuiPropertyView
    : public ComObject<kelo::com::DispatchImpl<CComGuiPropertyView,
                                               CStockCaption<CStockBackColor<CStockBasics<IGuiPropertyView2>>>>,
                       IViewControlWindow, kelo::com::ConnectionPointContainerImpl>,
      public IPropertyBindingHost {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiPropertyView>> DispatchMembers();
  static constexpr int kTreeId = 201;
  static constexpr unsigned kTreeOptions = 0x18;
  static constexpr unsigned kTreeOptionsSkipReadOnly = 0x38;
  static constexpr ULONG kSetColorInvalid = 0;
  static constexpr ULONG kSetColorHighlight = 1;
  static constexpr const char* kColumnValue = "Column";
  // Persist refused: the labels of the values follow, one a line.
  static constexpr const char* kChangedBehindText =
      "Nothing was saved: these values were changed elsewhere after they were shown here. They now show "
      "the stored values; enter your changes to them again and save once more:";

  CComGuiPropertyView();
  ~CComGuiPropertyView() override;

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  // IGuiPropertyView.
  HRESULT put_Valid(BOOL valid) override;
  HRESULT get_Valid(BOOL* valid) override;
  HRESULT SetStorage(IDispatch* storage) override;
  HRESULT get_Expanded(VARIANT_BOOL* expanded) override;
  HRESULT put_Expanded(VARIANT_BOOL expanded) override;
  HRESULT SetMode(ULONG mode) override;
  HRESULT GetMode(ULONG* mode) override;
  HRESULT SetPropertyType(ULONG type) override;
  HRESULT GetPropertyType(ULONG* type) override;
  HRESULT StartTracking() override;
  HRESULT StopTracking(VARIANT_BOOL accept) override;
  HRESULT Validate(ULONG* marking_color, VARIANT_BOOL* valid) override;
  HRESULT Commit() override;
  HRESULT Revert() override;
  HRESULT GetFocusedItem(VARIANT* item) override;
  HRESULT SetFocusedItem(VARIANT item, VARIANT_BOOL activated) override;
  HRESULT Highlight(VARIANT item, ULONG* marking_color) override;
  HRESULT Expand(VARIANT item, VARIANT_BOOL expand) override;
  // IGuiPropertyView2.
  HRESULT SetAccessory(VARIANT storage, VARIANT property, VARIANT flags) override;
  HRESULT SetGui(ULONG gui) override;
  HRESULT GetGui(ULONG* gui) override;
  HRESULT SetNotifyMask(ULONG mask) override;
  HRESULT Persist(ULONG flags) override;
  HRESULT Refresh(ULONG flags) override;
  HRESULT SetRegistry(VARIANT registry) override;
  HRESULT IsDirty(VARIANT* dirty) override;
  HRESULT GetValue(VARIANT storage, VARIANT property, VARIANT flags, VARIANT* value) override;
  HRESULT SetColor(ULONG index, ULONG color) override;

  // IPropertyBindingHost.
  std::uint32_t GetViewMode() const override { return mode_; }
  std::uint32_t GetViewGui() const override { return gui_; }

  // For tests: the tree while it lives, and the rows of the properties.
  option_tree::COptionTreeWindow* GetTreeWindow() const { return tree_; }
  option_tree::COptionTreeItem* FindRow(const kelo::corelib::CKeloProperty& property);

 private:
  class CControlWindow;
  using Item = option_tree::COptionTreeItem;

  wxWindow* StockWindow() const override;
  option_tree::COptionTree* Tree() const;
  void OnWindowGone();
  long OnTreeNotify(int code, Item* item);

  // Building and change tracking.
  void BuildTree(const kelo::corelib::CKeloStorage& storage, Item* parent, bool recursive);
  Item* CreateRow(const kelo::corelib::CKeloProperty& property, Item* parent);
  void DeleteRow(Item* row);
  bool IsShownProperty(const kelo::corelib::CKeloProperty& property) const;
  bool RowStillFits(const kelo::corelib::CKeloProperty& property, Item* row) const;
  void CheckPendingFocus(const kelo::corelib::CKeloProperty& property);
  void OnChanged(CAdviseMap::Kind kind, LONG type, IDispatch* changed, IDispatch* child);
  void PostUpdate();
  void OnUpdateTree();
  void ApplyChange(LONG type, const kelo::corelib::CKeloStorage& storage, const kelo::corelib::CKeloProperty& property);
  // Tells the user that Persist wrote nothing for the rows' values, which
  // were changed elsewhere, and shows the stored values in them again.
  void ReportChangedBehind(const std::vector<Item*>& rows);

  // The advice map: objects to rows, with their event connections.
  bool AddStorage(const kelo::corelib::CKeloStorage& storage, Item* row);
  bool AddProperty(const kelo::corelib::CKeloProperty& property, Item* row);
  void RemoveObject(IUnknown* identity);
  Item* FindMappedRow(IUnknown* identity) const;
  void ClearAdvice();
  // The row showing the property: the map in listen mode, else the tree.
  Item* FindPropertyRow(const kelo::corelib::CKeloProperty& property);

  // Column persistence under the registry path.
  std::string ColumnKey(const kelo::corelib::CKeloStorage& storage) const;
  void SaveColumn();
  // False when the settings hold no column for the storage's class.
  bool LoadColumn();

  void ApplyReadOnly();
  void ApplyCheckBoxLook();
  kelo::corelib::CKeloProperty FirstFocusTarget(const kelo::corelib::CKeloStorage& storage) const;
  kelo::corelib::CKeloProperty PropertyOfRow(const Item* row) const;

  kelo::com::ConnectionPoint events_{this, DIID__IGuiPropertyViewEvents};
  CControlWindow* window_ = nullptr;
  option_tree::COptionTreeWindow* tree_ = nullptr;
  bool valid_ = true;
  bool expanded_ = false;
  ULONG mode_ = 0;
  ULONG property_type_ = kDefaultPropertyType;
  ULONG gui_ = pvgfCheckbox3d;
  ULONG notify_mask_ = 0;
  // The property SetFocusedItem asked for before its row existed; held,
  // so that its identity cannot pass to another object meanwhile.
  kelo::corelib::CKeloProperty pending_focus_;
  bool pending_activation_ = false;
  bool updating_ = false;
  bool update_posted_ = false;
  std::string registry_path_;
  kelo::corelib::CKeloStorage storage_;
  struct Mapped {
    CComPtr<IUnknown> object;  // held: its identity stays its own
    Item* row = nullptr;
  };
  std::map<IUnknown*, Mapped> rows_;
  CAdviseMap advice_{[this](CAdviseMap::Kind kind, LONG type, IDispatch* changed, IDispatch* child) {
    OnChanged(kind, type, changed, child);
  }};
  CMapChanges changes_;
  CMapAccessory accessory_;
};

}  // namespace kelo::views::property
