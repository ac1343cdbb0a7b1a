/*
 * Shows a storage's properties as editable rows and carries edits back through the rows' bindings.
 * CreateControlWindow must come first, since it makes the tree that the row methods work on;
 * SetStorage then fills it and, in listen mode, registers the storage for change events. A
 * caller's property is matched to its row through FindPropertyRow or the map. OnTreeNotify runs
 * the other way: it keeps rows_ free of deleted rows and fires events to the control's listeners.
 * OnWindowGone ends the cycle by dropping tree, window and storage together.
 */
#include "views/property/property_view.h"

#include <wx/wupdlock.h>

#include "platform/corelib/maths/color_ref.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/atl/ccomvariant.h"
#include "platform/registry/registry.h"
#include "platform/text/code_page.h"
#include "platform/ui/child_window.h"
#include "platform/ui/message_box.h"
#include "views/common/control_support.h"
#include "views/option_tree/option_tree_info.h"
#include "views/option_tree/option_tree_list.h"
#include "views/property/notify_codes.h"

namespace kelo::views::property {

using kelo::storage::sofNoCreate;
using kelo::corelib::CComVariantExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace ot = kelo::views::option_tree;
using kelo::views::Guarded;

namespace {

constexpr double kLightenFactor = 0.6;
constexpr unsigned kInfoHideTitle = 0x1;

// Only VARIANT_TRUE (-1) passes; a caller's 1 counts as false here, unlike in put_Expanded.
bool IsTrue(VARIANT_BOOL value) { return value == VARIANT_TRUE; }

}  // namespace

// The control's window: the tree fills it. It keeps the control alive
// while it lives and tells it when it goes.
class CComGuiPropertyView::CControlWindow final : public wxWindow {
 public:
  CControlWindow(wxWindow* parent, int id, CComGuiPropertyView* control, long border)
      : wxWindow(parent, id, wxDefaultPosition, parent->GetClientSize(), border | wxTAB_TRAVERSAL),
        reference_(control->GetUnknown()),
        control_(control) {
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
      if (control_->tree_) control_->tree_->SetSize(GetClientSize());
      event.Skip();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) {
      if (control_->tree_) control_->tree_->SetFocus();
    });
  }
  // OnWindowGone runs first because it still reads the tree to save the column. Without the
  // explicit DestroyChildren the base class would destroy the rows after reference_ had been
  // released, and the control might already be gone.
  ~CControlWindow() override {
    control_->OnWindowGone();
    // The rows' bindings read the control: they go while it surely lives.
    DestroyChildren();
  }

 private:
  CComPtr<IUnknown> reference_;
  CComGuiPropertyView* control_;
};

CComGuiPropertyView::CComGuiPropertyView() { AddConnectionPoint(&events_); }

CComGuiPropertyView::~CComGuiPropertyView() {
  SaveColumn();
  ClearAdvice();
}

HRESULT CComGuiPropertyView::CreateControlWindow(wxWindow* parent, int id, wxWindow** window) {
  if (!window) return E_POINTER;
  if (!parent) return E_INVALIDARG;
  if (window_) return E_UNEXPECTED;
  return Guarded([&] {
    window_ = kelo::ui::MakeChildWindow<CControlWindow>(parent, id, this, BorderStyle());
    // SetGui may be called before there is a tree, so its flag is taken up here; later calls
    // change the option on the live tree.
    const unsigned options = (gui_ & pvgfSkipFocusForReadOnlyFields) ? kTreeOptionsSkipReadOnly : kTreeOptions;
    tree_ = kelo::ui::MakeChildWindow<ot::COptionTreeWindow>(window_, kTreeId, wxPoint(0, 0), window_->GetClientSize(), options);
    // The callback captures this, so OnWindowGone has to take it away before the control lets go
    // of the tree.
    tree_->Model().SetNotify(true, [this](int code, Item* item) { return OnTreeNotify(code, item); });
    tree_->GetInfo()->SetOptions(kInfoHideTitle);
    tree_->ShowInfoWindow(false);
    *window = window_;
    return S_OK;
  });
}

wxWindow* CComGuiPropertyView::GetControlWindow() { return window_; }
wxWindow* CComGuiPropertyView::StockWindow() const { return window_; }
ot::COptionTree* CComGuiPropertyView::Tree() const { return tree_ ? &tree_->Model() : nullptr; }

void CComGuiPropertyView::OnWindowGone() {
  // Must precede the resets below: the value comes from tree_ and its registry key from storage_.
  SaveColumn();
  ClearAdvice();
  // The tree and its rows go with the window; nothing may point at them.
  if (tree_) tree_->Model().SetNotify(false, nullptr);
  tree_ = nullptr;
  window_ = nullptr;
  storage_ = CKeloStorage();
}

HRESULT CComGuiPropertyView::put_Valid(BOOL valid) {
  valid_ = valid != 0;
  return S_OK;
}

HRESULT CComGuiPropertyView::get_Valid(BOOL* valid) { return Out<BOOL>(valid, valid_); }

// ---- binding ----

HRESULT CComGuiPropertyView::SetStorage(IDispatch* storage) {
  if (!tree_) return E_FAIL;
  return Guarded([&] {
    ot::COptionTree& tree = tree_->Model();
    ClearAdvice();
    tree.DeleteAllItems();
    // Saves under the class of the storage being left, so it has to run before storage_ is
    // replaced; LoadColumn below then reads the column of the new class.
    SaveColumn();
    storage_ = CKeloStorage(static_cast<IUnknown*>(storage));
    // A storage that is not valid still unbinds the old one: the tree is already empty when E_FAIL
    // is returned.
    if (!storage_.IsValid()) return E_FAIL;
    const bool column_kept = LoadColumn();
    tree.DeleteAllItems();
    {
      const wxWindowUpdateLocker no_redraw(tree_);
      BuildTree(storage_, nullptr, true);
      // A column the user placed stands; else no label of this storage is
      // cut, in whichever language its captions come.
      if (!column_kept) tree_->GetList()->FitColumnToLabels(ot::COptionTree::kDefaultColumn);
      // The storage is registered with the root row, which is why OnTreeNotify spares the root's
      // entry when rows are deleted.
      if (mode_ & kModeListen) AddStorage(storage_, &tree.Root());
      if (!(mode_ & kModeUserDefinedDisplay) && expanded_) {
        tree.ExpandAll(nullptr, true);
        if (!tree.GetSelection()) tree.SelectFirst();
      }
    }
    tree.UpdatedItems();
    if (window_ && tree_->HasFocusWithin()) tree_->SetFocus();
    return S_OK;
  });
}

HRESULT CComGuiPropertyView::get_Expanded(VARIANT_BOOL* expanded) {
  if (!expanded) return E_FAIL;
  *expanded = expanded_ ? VARIANT_TRUE : VARIANT_FALSE;
  return S_OK;
}

HRESULT CComGuiPropertyView::put_Expanded(VARIANT_BOOL expanded) {
  // Any true value counts: callers pass 1 as well as VARIANT_TRUE.
  expanded_ = expanded != VARIANT_FALSE;
  return S_OK;
}

HRESULT CComGuiPropertyView::SetMode(ULONG mode) {
  // The XOR leaves the bits that differ, so rows are reworked only when the read-only bit flips;
  // other mode bits are merely stored here.
  const bool read_only_changed = ((mode ^ mode_) & kModeReadOnly) != 0;
  mode_ = mode;
  if (read_only_changed && storage_.IsValid() && tree_) return Guarded([&] {
      ApplyReadOnly();
      return S_OK;
    });
  return S_OK;
}

HRESULT CComGuiPropertyView::GetMode(ULONG* mode) {
  if (!mode) return E_INVALIDARG;
  *mode = mode_;
  return S_OK;
}

HRESULT CComGuiPropertyView::SetPropertyType(ULONG type) {
  property_type_ = type;
  return S_OK;
}

HRESULT CComGuiPropertyView::GetPropertyType(ULONG* type) {
  if (!type) return E_INVALIDARG;
  *type = property_type_;
  return S_OK;
}

HRESULT CComGuiPropertyView::SetGui(ULONG gui) {
  const bool look_changed = ((gui ^ gui_) & pvgfCheckbox3d) != 0;
  gui_ = gui;
  if (!tree_) return S_OK;
  return Guarded([&] {
    tree_->Model().SetOption(ot::kOptionSkipReadOnly, (gui & pvgfSkipFocusForReadOnlyFields) != 0);
    if (look_changed && storage_.IsValid()) ApplyCheckBoxLook();
    return S_OK;
  });
}

HRESULT CComGuiPropertyView::GetGui(ULONG* gui) {
  if (!gui) return E_INVALIDARG;
  *gui = gui_;
  return S_OK;
}

HRESULT CComGuiPropertyView::SetNotifyMask(ULONG mask) {
  notify_mask_ = mask;
  return S_OK;
}

// ---- column ----

HRESULT CComGuiPropertyView::StartTracking() {
  if (tree_) tree_->GetList()->StartTracking();
  return S_OK;
}

HRESULT CComGuiPropertyView::StopTracking(VARIANT_BOOL accept) {
  if (tree_) tree_->GetList()->StopTracking(IsTrue(accept));
  return S_OK;
}

// Columns are kept per storage class: with path Software\App and class Door the key is
// Software\App\ViewProperty\Door. An empty result tells SaveColumn and LoadColumn to do nothing.
std::string CComGuiPropertyView::ColumnKey(const CKeloStorage& storage) const {
  if (registry_path_.empty() || !storage.IsValid()) return {};
  return registry_path_ + "\\ViewProperty\\" + storage.GetClass().GetString();
}

void CComGuiPropertyView::SaveColumn() {
  const std::string key_path = ColumnKey(storage_);
  if (key_path.empty() || !tree_) return;
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, key_path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE,
                      nullptr, &key, nullptr) != ERROR_SUCCESS)
    return;
  const DWORD column = static_cast<DWORD>(tree_->Model().GetColumn());
  RegSetValueExA(key, kColumnValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&column), sizeof column);
  RegCloseKey(key);
}

bool CComGuiPropertyView::LoadColumn() {
  const std::string key_path = ColumnKey(storage_);
  if (key_path.empty() || !tree_) return false;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD column = 0;
  DWORD type = 0;
  DWORD size = sizeof column;
  const LONG read = RegQueryValueExA(key, kColumnValue, nullptr, &type, reinterpret_cast<BYTE*>(&column), &size);
  RegCloseKey(key);
  // A value of another type or longer than four bytes is refused, as is 0xFFFFFFFF, which would
  // become -1 as an int. False makes SetStorage fit the column to the labels instead.
  if (read != ERROR_SUCCESS || type != REG_DWORD || column == 0xFFFFFFFF) return false;
  tree_->Model().SetColumn(static_cast<int>(column));
  return true;
}

HRESULT CComGuiPropertyView::SetRegistry(VARIANT registry) {
  if (registry.vt != VT_BSTR) return E_FAIL;
  registry_path_ = kelo::text::Utf16ToUtf8(registry.bstrVal ? std::u16string_view(registry.bstrVal) : u"");
  // The registry calls used here are the ANSI ones, so the path has to be in the ANSI code page,
  // not UTF-8.
  registry_path_ = kelo::text::Utf8ToAnsi(registry_path_);
  return S_OK;
}

// ---- validity, colours ----

HRESULT CComGuiPropertyView::SetColor(ULONG index, ULONG color) {
  if (!tree_) return E_FAIL;
  if (index != kSetColorInvalid && index != kSetColorHighlight) return E_FAIL;
  // Each index owns two neighbouring colour slots: 0 sets 10 and 11, 1 sets 12 and 13. The second
  // of the pair gets the colour lightened by kLightenFactor.
  const int unselected = index == kSetColorInvalid ? 10 : 12;
  tree_->Model().SetColor(unselected, color);
  tree_->Model().SetColor(unselected + 1, kelo::maths::LightenedColour(color, kLightenFactor));
  tree_->Model().Invalidate();
  return S_OK;
}

HRESULT CComGuiPropertyView::Validate(ULONG* marking_color, VARIANT_BOOL* valid) {
  if (!tree_) return E_FAIL;
  return Guarded([&] {
    if (marking_color) SetColor(kSetColorInvalid, *marking_color);
    ot::COptionTree& tree = tree_->Model();
    bool all_valid = true;
    tree.ForEachItem(nullptr, [&](Item& row) {
      // Clears the mark of an earlier pass before the binding is asked again; a row without
      // binding counts as valid.
      row.SetValid(true);
      if (row.GetBinding() && !row.GetBinding()->IsValid()) {
        all_valid = false;
        // Opens the row itself and its closed ancestors, stopping below the root, so that an
        // invalid value does not stay hidden in a collapsed branch.
        for (Item* up = &row; up && up != &tree.Root(); up = up->GetParent())
          if (!up->IsExpanded() && up->HasChildren()) up->Expand(true);
      }
      return true;
    });
    if (valid) *valid = all_valid ? VARIANT_TRUE : VARIANT_FALSE;
    tree.UpdatedItems();
    tree_->GetList()->Refresh();
    tree_->GetList()->Update();
    return S_OK;
  });
}

HRESULT CComGuiPropertyView::Highlight(VARIANT item, ULONG* marking_color) {
  if (!tree_) return E_FAIL;
  return Guarded([&] {
    if (marking_color) SetColor(kSetColorHighlight, *marking_color);
    const CKeloProperty property(item);
    if (!property.IsValid()) return E_FAIL;
    Item* row = FindPropertyRow(property);
    if (!row) return E_FAIL;
    // The colour pointer doubles as the switch: null removes the highlight.
    row->SetHighlighted(marking_color != nullptr);
    tree_->Model().Invalidate();
    return S_OK;
  });
}

HRESULT CComGuiPropertyView::Expand(VARIANT item, VARIANT_BOOL expand) {
  if (!tree_) return E_FAIL;
  return Guarded([&] {
    const CKeloProperty property(item);
    // Looks only in the map, not through FindPropertyRow, so a property without an entry there
    // gives E_FAIL.
    Item* row = property.IsValid() ? FindMappedRow(property.GetInterface()) : nullptr;
    if (!row) return E_FAIL;
    tree_->Model().ExpandAll(row, IsTrue(expand));
    return S_OK;
  });
}

// ---- editing ----

HRESULT CComGuiPropertyView::Commit() {
  if (!tree_) return E_FAIL;
  return Guarded([&] {
    Item* selected = tree_->Model().GetSelection();
    if (!selected) return S_OK;
    selected->Commit();
    auto* binding = dynamic_cast<COptionTreeItemContainerProperty*>(selected->GetBinding());
    // A row whose binding is of another type has no write result to report and counts as success.
    return binding && binding->WriteFailed() ? E_FAIL : S_OK;
  });
}

HRESULT CComGuiPropertyView::Revert() {
  if (!tree_) return E_FAIL;
  return Guarded([&] {
    if (Item* selected = tree_->Model().GetSelection()) selected->Cancel();
    return S_OK;
  });
}

// A value that was changed elsewhere after it was read, and that the user
// changed too, refuses the whole save: nothing is written, the user is
// told which values they are, and their rows show the stored values again.
HRESULT CComGuiPropertyView::Persist(ULONG) {
  if (!tree_) return E_FAIL;
  return Guarded([&] {
    std::vector<Item*> changed_behind;
    tree_->Model().ForEachItem(nullptr, [&](Item& row) {
      if (auto* binding = dynamic_cast<COptionTreeItemContainerProperty*>(row.GetBinding());
          binding && binding->ChangedBehind())
        changed_behind.push_back(&row);
      return true;
    });
    if (!changed_behind.empty()) {
      ReportChangedBehind(changed_behind);
      return E_FAIL;
    }
    bool failed = false;
    tree_->Model().ForEachItem(nullptr, [&](Item& row) {
      // The flush comes first because WriteFailed reports its outcome. A failed row does not end
      // the walk: later rows are still flushed, and one failure makes the whole result E_FAIL.
      row.FlushBinding();
      if (auto* binding = dynamic_cast<COptionTreeItemContainerProperty*>(row.GetBinding()))
        failed = failed || binding->WriteFailed();
      return true;
    });
    return failed ? E_FAIL : S_OK;
  });
}

void CComGuiPropertyView::ReportChangedBehind(const std::vector<Item*>& rows) {
  std::string names;
  for (Item* row : rows) {
    names += "\n" + row->GetLabel();
    // Replaces what the user typed, and happens before the message box opens, so the rows already
    // hold the stored values while it is read.
    row->ReloadFromBinding();
  }
  tree_->Model().Invalidate();
  kelo::ui::ShowMessageBox(window_, kChangedBehindText + names, "", kelo::ui::MB_OK | kelo::ui::MB_ICONWARNING);
}

HRESULT CComGuiPropertyView::Refresh(ULONG) {
  if (!tree_) return E_FAIL;
  return Guarded([&] {
    tree_->Model().ForEachItem(nullptr, [](Item& row) {
      row.ReloadFromBinding();
      return true;
    });
    tree_->Model().Invalidate();
    return S_OK;
  });
}

// VariantClear below frees what the caller's variant holds, so the caller must pass an initialised
// one; GetValue and GetFocusedItem need the same.
HRESULT CComGuiPropertyView::IsDirty(VARIANT* dirty) {
  if (!tree_) return E_FAIL;
  if (!dirty) return E_POINTER;
  return Guarded([&] {
    const bool modified = tree_->Model().IsAnyValueModified();
    ::VariantClear(dirty);
    dirty->vt = VT_BOOL;
    dirty->boolVal = modified ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  });
}

// Only a dispatch variant is accepted as the property; the storage and flags arguments are
// ignored.
HRESULT CComGuiPropertyView::GetValue(VARIANT, VARIANT property, VARIANT, VARIANT* value) {
  if (!tree_) return E_FAIL;
  if (!value) return E_POINTER;
  if (property.vt != VT_DISPATCH) return E_FAIL;
  return Guarded([&] {
    // Found by its row's id out of listen mode too: pages that do not
    // listen (the release's) read what the user chose before it is stored.
    Item* row = FindPropertyRow(CKeloProperty(property));
    auto* binding = row ? dynamic_cast<COptionTreeItemContainerProperty*>(row->GetBinding()) : nullptr;
    if (!binding) return E_FAIL;
    ::VariantClear(value);
    const std::optional<CComVariantExt> current = binding->GetShownValue();
    // Without a shown value the result stays VT_EMPTY and the call still succeeds.
    if (current) ::VariantCopy(value, &*current);
    return S_OK;
  });
}

HRESULT CComGuiPropertyView::SetAccessory(VARIANT storage, VARIANT property, VARIANT flags) {
  return Guarded([&] {
    CComVariantExt storage_text(storage);
    CComVariantExt id(property);
    const std::string key = storage_text.GetString().GetString();
    return accessory_.Set(key, id.GetULong(), flags) ? S_OK : E_FAIL;
  });
}

// ---- focus ----

CKeloProperty CComGuiPropertyView::PropertyOfRow(const Item* row) const {
  // A null row, a row without binding and a row with another kind of binding all give an invalid
  // property, which callers test for.
  auto* binding = row ? dynamic_cast<COptionTreeItemContainerProperty*>(row->GetBinding()) : nullptr;
  return binding ? binding->GetProperty() : CKeloProperty();
}

HRESULT CComGuiPropertyView::GetFocusedItem(VARIANT* item) {
  if (!tree_ || !item) return E_FAIL;
  return Guarded([&] {
    const CKeloProperty property = PropertyOfRow(tree_->Model().GetSelection());
    if (!property.IsValid()) return E_FAIL;
    ::VariantClear(item);
    item->vt = VT_DISPATCH;
    item->pdispVal = property.GetInterface();
    // The caller's variant gets a reference of its own, since clearing it will release one; the
    // local property gives up its own on return.
    item->pdispVal->AddRef();
    return S_OK;
  });
}

// Takes the first shown property that IsFocusable accepts, in the storage's id order, else the
// first shown one. If a static, a read-only edit and a plain edit follow each other, the third
// wins; with only the first two, the first does. The result is invalid when nothing is shown.
CKeloProperty CComGuiPropertyView::FirstFocusTarget(const CKeloStorage& storage) const {
  CKeloProperty first_shown;
  for (ULONG id : storage.GetAllPropertyIds()) {
    const CKeloProperty property = storage.GetProperty(id, sofNoCreate);
    if (!property.IsValid() || !IsShownProperty(property)) continue;
    // A value still to be written once takes the focus: it must be typed.
    if (IsFocusable(ReadOnlyByItself(property), property.GetDisplay(), property.GetControl())) return property;
    if (!first_shown.IsValid()) first_shown = property;
  }
  return first_shown;
}

HRESULT CComGuiPropertyView::SetFocusedItem(VARIANT item, VARIANT_BOOL activated) {
  if (!tree_) return E_FAIL;
  return Guarded([&] {
    pending_focus_ = CKeloProperty();
    pending_activation_ = false;
    CKeloProperty target(item);
    if (!target.IsValid()) {
      // IDispatch derives from IUnknown and both pointers share the variant's union, so punkVal
      // serves either type.
      CKeloStorage storage = item.vt == VT_DISPATCH || item.vt == VT_UNKNOWN ? CKeloStorage(item.punkVal) : CKeloStorage();
      if (!storage.IsValid()) storage = storage_;
      if (storage.IsValid()) target = FirstFocusTarget(storage);
    }
    if (!target.IsValid()) return E_FAIL;
    ot::COptionTree& tree = tree_->Model();
    Item* row = FindPropertyRow(target);
    if (!row) {
      // No row yet: the request is kept and reported as success, and CheckPendingFocus can repeat
      // it when that property turns up.
      pending_focus_ = target;
      pending_activation_ = IsTrue(activated);
      return S_OK;
    }
    // Clears the selection of all rows first, so that the target ends as the only selected one.
    tree.ForEachItem(nullptr, [](Item& r) {
      r.Select(false);
      return true;
    });
    tree.SelectItem(row);
    tree.UpdatedItems();
    tree_->GetList()->SetFocus();
    if (IsTrue(activated)) row->Activate();
    return S_OK;
  });
}

void CComGuiPropertyView::CheckPendingFocus(const CKeloProperty& property) {
  if (!pending_focus_.IsValid() || !property.IsValid()) return;
  if (pending_focus_.GetInterface() != property.GetInterface()) return;
  CComVariant item(static_cast<IDispatch*>(property.GetInterface()));
  // The activation flag is read before the call, which matters because SetFocusedItem resets both
  // pending fields at its start. If there is still no row, it stores them again.
  SetFocusedItem(item, pending_activation_ ? VARIANT_TRUE : VARIANT_FALSE);
}

// ---- notifications ----

long CComGuiPropertyView::OnTreeNotify(int code, Item* item) {
  // A deleted row leaves the maps at once: nothing keeps pointing at it.
  if (code == ot::kNotifyItemDelete) {
    // Drops the entries of the deleted row and of the rows below it, found by walking up from each
    // mapped row: deleting a group row also removes a property row under it, since that row's walk
    // meets the group. A null item drops all entries but the root's.
    for (auto it = rows_.begin(); it != rows_.end();) {
      bool gone = !item || it->second.row == item;
      if (!gone && item) {
        for (Item* up = it->second.row; up; up = up->GetParent())
          if (up == item) gone = true;
      }
      if (gone && it->second.row != (Tree() ? &Tree()->Root() : nullptr)) {
        // Must come before the erase, which destroys the entry and releases the object it names.
        advice_.Unadvise(it->second.object.Get());
        it = rows_.erase(it);
      } else {
        ++it;
      }
    }
  }
  const std::optional<std::uint32_t> event = EventForNotification(code, notify_mask_);
  if (!event) return 0;
  const CKeloProperty property = PropertyOfRow(item);
  if (!property.IsValid()) return 0;
  CComVariant type(static_cast<unsigned int>(*event), VT_UI4);
  CComVariant row(static_cast<IDispatch*>(property.GetInterface()));
  // Arguments right to left.
  VARIANT arguments[2] = {row, type};
  // The array holds plain copies of the two variants. row and type still own the contents and free
  // them on return, so the array must not be cleared as well.
  DISPPARAMS params{arguments, nullptr, 2, 0};
  events_.FireInvoke(DISPID_PROPERTY_VIEW_ON_CHANGED, &params);
  return 0;
}

}  // namespace kelo::views::property
