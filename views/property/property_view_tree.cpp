// How the property view turns a storage into rows and keeps them current:
// the display filter, the row factory, row deletion, the advice map and
// the pass that applies queued changes.
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/property_map.h"
#include "platform/corelib/storage_client/storage_map.h"
#include "platform/text/code_page.h"
#include "views/option_tree/option_tree_item_check_box.h"
#include "views/option_tree/option_tree_item_color.h"
#include "views/option_tree/option_tree_item_combo_box.h"
#include "views/option_tree/option_tree_item_edit.h"
#include "views/option_tree/option_tree_item_file.h"
#include "views/option_tree/option_tree_item_filter_edit.h"
#include "views/option_tree/option_tree_item_ip_address.h"
#include "views/option_tree/option_tree_item_radio.h"
#include "views/option_tree/option_tree_item_static.h"
#include "views/option_tree/option_tree_list.h"
#include "views/property/property_view.h"

namespace kelo::views::property {

using kelo::storage::STORE_CHANGE_TYPE_DELETE;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::STORE_CHANGE_TYPE_NONE;
using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CPropertyMap;
using kelo::corelib::CStorageMap;

namespace ot = kelo::views::option_tree;
using Item = ot::COptionTreeItem;

namespace {

// This bit is tested in GetFlags() and the next one in GetUi(). They belong to different words and
// must not be combined.
constexpr ULONG kFlagReadOnly = 0x1;
constexpr ULONG kUiWriteOnce = 0x2;

}  // namespace

// A value still missing must be typed somewhere, or the property could
// never be given one.
bool ReadOnlyByItself(const CKeloProperty& property) {
  // The flag locks the property whatever its control or value; the cases below matter only for
  // write-once properties.
  if (property.GetFlags() & kFlagReadOnly) return true;
  if (!(property.GetUi() & kUiWriteOnce)) return false;
  switch (property.GetControl()) {
    // Neither of these controls gives the user a place to type, so the lock holds even while the
    // value is empty.
    case 0:
    case kControlStatic: return true;
    // The text decides: an empty edit stays open for its first value, and once it holds "A7", say,
    // it is locked.
    case kControlEdit: return !property.Build().IsEmpty();
    // A check box counts as written once it is ticked; while it is unticked it can still be
    // changed.
    case kControlCheck: return property.GetValueBool();
    // Other controls stay editable even when the write-once bit is set.
    default: return false;
  }
}

namespace {

// The storage's strings are ANSI while the tree takes UTF-8, so names, info texts and masks all
// pass through here on their way to a row.
std::string Utf8(const CString& ansi) { return kelo::text::AnsiToUtf8(ansi.GetString()); }

// This pointer is the key of `rows_` and also the row's id in the tree. Both lookups compare it by
// address, so they must all obtain it the same way.
IUnknown* IdentityOf(const CKeloProperty& property) { return property.GetInterface(); }
IUnknown* IdentityOf(const CKeloStorage& storage) { return storage.GetInterface(); }

// Makes the bare row object only. CreateRow first puts it into the tree and binds it, and
// CreateEditor then sets up its control from the same plan.
std::unique_ptr<ot::COptionTreeItem> MakeRow(const RowPlan& plan) {
  switch (plan.binding) {
    case BindingKind::kStatic: return std::make_unique<ot::COptionTreeItemStatic>();
    case BindingKind::kEdit: return std::make_unique<ot::COptionTreeItemEdit>();
    case BindingKind::kFilterEdit: return std::make_unique<ot::COptionTreeItemFilterEdit>();
    case BindingKind::kIpAddress: return std::make_unique<ot::COptionTreeItemIPAddress>();
    case BindingKind::kCheckBox: return std::make_unique<ot::COptionTreeItemCheckBox>();
    case BindingKind::kRadio: return std::make_unique<ot::COptionTreeItemRadio>();
    case BindingKind::kComboBox: return std::make_unique<ot::COptionTreeItemComboBox>();
    case BindingKind::kColor: return std::make_unique<ot::COptionTreeItemColor>();
    case BindingKind::kFile: return std::make_unique<ot::COptionTreeItemFile>();
    case BindingKind::kEmpty: return std::make_unique<ot::COptionTreeItem>();
  }
  // Reached only by a binding that the switch does not list.
  return nullptr;
}

// `mask` is the property's input mask, the expression of a filter-edit row.
bool CreateEditor(ot::COptionTreeItem& row, const RowPlan& plan, ot::COptionTreeList& list, const std::string& mask) {
  // The casts are unchecked. They hold because MakeRow chose the class from the same
  // `plan.binding`, so a new kind has to be added to both switches with the same class.
  switch (plan.binding) {
    case BindingKind::kStatic: return static_cast<ot::COptionTreeItemStatic&>(row).CreateStaticItem(plan.options);
    case BindingKind::kEdit:
      return static_cast<ot::COptionTreeItemEdit&>(row).CreateEditItem(list, plan.options, plan.extra_style);
    case BindingKind::kFilterEdit:
      // A plan with `any_text` wants the filter-edit control without a restriction, so it gets an
      // expression that matches any text in place of the mask.
      return static_cast<ot::COptionTreeItemFilterEdit&>(row).CreateFilterEditItem(
          list, plan.any_text ? std::string(".*") : mask, plan.options);
    case BindingKind::kIpAddress:
      return static_cast<ot::COptionTreeItemIPAddress&>(row).CreateIPAddressItem(list, plan.options, 0);
    case BindingKind::kCheckBox:
      return static_cast<ot::COptionTreeItemCheckBox&>(row).CreateCheckBoxItem(list, plan.initially_checked,
                                                                                 plan.options);
    case BindingKind::kRadio: return static_cast<ot::COptionTreeItemRadio&>(row).CreateRadioItem(list, plan.options);
    case BindingKind::kComboBox: return static_cast<ot::COptionTreeItemComboBox&>(row).CreateComboBoxItem(list, 0);
    case BindingKind::kColor: return static_cast<ot::COptionTreeItemColor&>(row).CreateColorItem(list, plan.options);
    case BindingKind::kFile:
      return static_cast<ot::COptionTreeItemFile&>(row).CreateFileItem(list, "", "", "", plan.options,
                                                                       plan.dialog_flags);
    // The base row has no control to create, which counts as success; false would make CreateRow
    // delete the row again.
    case BindingKind::kEmpty: return true;
  }
  return false;
}

}  // namespace

bool CComGuiPropertyView::IsShownProperty(const CKeloProperty& property) const {
  return IsShown(property_type_, property.GetDisplay(), property.GetUi());
}

// The inputs are read afresh, so a changed control, type, mask or accessory flag shows up as a
// kind that no longer matches. A combo row, for instance, stops fitting once its accessory flag
// asks for radio buttons.
bool CComGuiPropertyView::RowStillFits(const CKeloProperty& property, Item* row) const {
  const RowInputs inputs{property.GetControl(), property.GetType(), property.GetMask().IsEmpty(),
                         accessory_.Lookup(property), gui_};
  return RowFits(inputs, row->GetKind());
}

// Adds the rows that are missing and leaves mapped ones alone, so ApplyChange can call it again
// for a storage already on display. A title property becomes the folder, and the storage's other
// rows and its child storages go beneath it.
void CComGuiPropertyView::BuildTree(const CKeloStorage& storage, Item* parent, bool recursive) {
  if (!storage.IsValid() || !tree_) return;
  CPropertyMap shown;
  for (ULONG id : storage.GetAllPropertyIds()) {
    const CKeloProperty property = storage.GetProperty(id, sofNoCreate);
    if (property.IsValid() && IsShownProperty(property)) shown.Add(property);
  }
  // Stays null when the title's row already existed, so the closing block deletes or registers
  // only a folder made by this very call.
  Item* folder = nullptr;
  if (shown.GetCount(false) > 0 && shown.HasTitleProperty()) {
    const CKeloProperty primary = *shown.GetTitleProperty();
    // On a later pass the folder is already mapped; new rows are then hung under it and no second
    // folder is made.
    if (Item* existing = FindMappedRow(IdentityOf(primary))) {
      parent = existing;
    } else {
      folder = CreateRow(primary, parent);
      parent = folder;
      if (folder) CheckPendingFocus(primary);
    }
  }
  for (CKeloProperty* property = shown.GetFirst(); property; property = shown.GetNext()) {
    // Skips rows that an earlier pass made, and the title row itself once it is mapped.
    if (FindMappedRow(IdentityOf(*property))) continue;
    if (CreateRow(*property, parent)) CheckPendingFocus(*property);
  }
  if (recursive) {
    CStorageMap children;
    CKeloStorageEnumerator storages(storage.GetStorageEnumerator());
    // The children are gathered before any of them is built, so the enumeration is over when the
    // recursion starts, and they are then built in the map's order.
    for (CKeloStorage child = storages.GetFirst(); child.IsValid(); child = storages.GetNext()) children.Add(child);
    for (CKeloStorage* child = children.GetFirst(); child; child = children.GetNext()) BuildTree(*child, parent, true);
  }
  if (folder) {
    const CKeloProperty primary = PropertyOfRow(folder);
    // This has to wait until the child storages are built, because their rows count as children
    // too. A storage that shows nothing but its title loses the folder again, unless the property
    // asks to keep it.
    if (!folder->HasChildren() && !(primary.GetUi() & kUiKeepFolder)) {
      DeleteRow(folder);
    } else if (mode_ & kModeListen) {
      // Maps the storage to its folder row, so that a later insert into this storage finds the row
      // to build under.
      AddStorage(storage, folder);
    }
  }
}

// Returns null, with the tree unchanged, for a property without a name, one that has no row plan,
// or one whose editor cannot be made.
Item* CComGuiPropertyView::CreateRow(const CKeloProperty& property, Item* parent) {
  if (!tree_) return nullptr;
  const CString name = property.GetName();
  if (name.IsEmpty()) return nullptr;
  const std::uint32_t accessory = accessory_.Lookup(property);
  const RowInputs inputs{property.GetControl(), property.GetType(), property.GetMask().IsEmpty(), accessory, gui_};
  const std::optional<RowPlan> plan = PlanRow(inputs);
  if (!plan) return nullptr;
  ot::COptionTree& tree = tree_->Model();
  // The tree takes ownership of the new item; `row` is a borrowed pointer that is good only until
  // DeleteItem.
  Item* row = tree.InsertItem(MakeRow(*plan), parent, nullptr, false);
  if (!row) return nullptr;
  // FindPropertyRow searches the tree by this id when the map has no entry for the property.
  row->SetId(reinterpret_cast<Item::Id>(IdentityOf(property)));
  row->SetLabel(Utf8(name));
  row->SetBinding(MakeBinding(plan->binding, row, property, *this, accessory));
  if (!CreateEditor(*row, *plan, *tree_->GetList(), Utf8(property.GetMask()))) {
    // The property has not been advised or mapped yet, so taking the item out of the tree undoes
    // everything.
    tree.DeleteItem(row);
    return nullptr;
  }
  if (plan->binding == BindingKind::kFile) static_cast<ot::COptionTreeItemFile*>(row)->SetTitle(Utf8(name));
  if (property.HasInfo()) {
    row->SetInfo(Utf8(property.GetInfo()));
    // One row with an info text is enough to bring up the info window.
    tree_->ShowInfoWindow(true);
  }
  // A missing edit word differs from a word of 0: for a row that nothing else locks, missing
  // leaves it editable, while 0 makes it read-only.
  const std::optional<std::uint32_t> edit = property.HasEdit() ? std::optional<std::uint32_t>(property.GetEdit())
                                                               : std::nullopt;
  const bool read_only = IsRowReadOnly((mode_ & kModeReadOnly) != 0, ReadOnlyByItself(property), edit, property_type_);
  if (!(property.GetDisplay() & kDisplayCollapsed)) row->Expand(true);
  row->SetReadOnly(read_only);
  // Listening comes last, so a row that failed on the way never leaves an entry in `rows_`.
  if (mode_ & kModeListen) AddProperty(property, row);
  return row;
}

// Works from the leaves upwards, so every descendant gives up its advice and map entry before its
// own item goes.
void CComGuiPropertyView::DeleteRow(Item* row) {
  if (!row || !tree_) return;
  // The pointers are copied first because each deletion changes the child list being walked.
  std::vector<Item*> children;
  for (const auto& child : row->GetChildren()) children.push_back(child.get());
  for (Item* child : children) DeleteRow(child);
  // The property is read from the row, so this must come before DeleteItem.
  const CKeloProperty property = PropertyOfRow(row);
  if (!property.IsValid()) return;
  RemoveObject(IdentityOf(property));
  const CKeloStorage parent = property.GetParent();
  // A folder row stands for its title property and for the storage as well, so both entries must
  // go or `rows_` would keep a pointer to a deleted item. For an ordinary row the storage maps to
  // another row and stays.
  if (parent.IsValid() && FindMappedRow(IdentityOf(parent)) == row) RemoveObject(IdentityOf(parent));
  tree_->Model().DeleteItem(row);
}

// ---- advice map ----

bool CComGuiPropertyView::AddStorage(const CKeloStorage& storage, Item* row) {
  if (!storage.IsValid()) return false;
  // An object already advised is not advised twice; its entry is merely pointed at the new row. If
  // advising fails, nothing is mapped.
  if (!advice_.IsAdvised(storage.GetUnknown()) && !advice_.Advise(storage.GetUnknown(), CAdviseMap::Kind::kStorage))
    return false;
  rows_[IdentityOf(storage)] = {CComPtr<IUnknown>(IdentityOf(storage)), row};
  return true;
}

bool CComGuiPropertyView::AddProperty(const CKeloProperty& property, Item* row) {
  if (!property.IsValid()) return false;
  IUnknown* identity = IdentityOf(property);
  if (!advice_.IsAdvised(identity) && !advice_.Advise(identity, CAdviseMap::Kind::kProperty)) return false;
  // The entry holds a reference, so the address used as key cannot be reused by another object
  // while the entry exists.
  rows_[identity] = {CComPtr<IUnknown>(identity), row};
  return true;
}

void CComGuiPropertyView::RemoveObject(IUnknown* identity) {
  auto found = rows_.find(identity);
  // An unknown identity is not an error: DeleteRow calls this for rows that were made without
  // listening too.
  if (found == rows_.end()) return;
  // Erasing the entry drops its reference; this copy keeps the object alive until Unadvise is done
  // with it.
  const CComPtr<IUnknown> held = found->second.object;
  rows_.erase(found);
  advice_.Unadvise(held.Get());
}

// Null means either that there is no entry or that the entry was stored with a null row.
Item* CComGuiPropertyView::FindMappedRow(IUnknown* identity) const {
  auto found = rows_.find(identity);
  return found == rows_.end() ? nullptr : found->second.row;
}

void CComGuiPropertyView::ClearAdvice() {
  // The advice ends while `rows_` still holds its references to the objects.
  advice_.UnadviseAll();
  rows_.clear();
}

// The map answers first when the view listens; otherwise, or when the map has no row, the tree is
// searched for the id that CreateRow set.
Item* CComGuiPropertyView::FindPropertyRow(const CKeloProperty& property) {
  if (!property.IsValid() || !tree_) return nullptr;
  if (mode_ & kModeListen) {
    if (Item* row = FindMappedRow(IdentityOf(property))) return row;
  }
  return tree_->Model().FindById(reinterpret_cast<Item::Id>(IdentityOf(property)));
}

ot::COptionTreeItem* CComGuiPropertyView::FindRow(const CKeloProperty& property) { return FindPropertyRow(property); }

// ---- changes ----

void CComGuiPropertyView::OnChanged(CAdviseMap::Kind kind, LONG type, IDispatch* changed, IDispatch* child) {
  // A property's change is posted each time. A pass that finds the queue already drained merely
  // invalidates the tree.
  if (kind == CAdviseMap::Kind::kProperty) {
    changes_.AddPropertyChange(CKeloProperty(changed), type);
    PostUpdate();
    return;
  }
  if (kind != CAdviseMap::Kind::kStorage) return;
  // The queue reports true only for a change added while it was empty. Three inserts in a row thus
  // post one pass, which applies all three.
  bool first = false;
  if (type == STORE_CHANGE_TYPE_NONE || type == STORE_CHANGE_TYPE_UPDATE) {
    first = changes_.AddStorageChange(CKeloStorage(static_cast<IUnknown*>(changed)), type);
  } else if (type == STORE_CHANGE_TYPE_INSERT || type == STORE_CHANGE_TYPE_DELETE) {
    // Inserts and deletes are about the child, so that is what gets queued. A child that is
    // neither storage nor property leaves `first` false and is dropped.
    if (CKeloStorage::IsKeloStorage(child)) {
      first = changes_.AddStorageChange(CKeloStorage(static_cast<IUnknown*>(child)), type);
    } else if (CKeloProperty::IsKeloProperty(child)) {
      first = changes_.AddPropertyChange(CKeloProperty(child), type);
    }
  }
  if (first) PostUpdate();
}

void CComGuiPropertyView::PostUpdate() {
  if (!window_) return;
  // The pass runs later and not inside the notification, so rows are not created or deleted while
  // the storage is still reporting the change.
  GetControlWindow()->CallAfter([this] { OnUpdateTree(); });
}

void CComGuiPropertyView::OnUpdateTree() {
  // Applying a change can lead back here. The inner call returns at once, and the loop already
  // running takes whatever was added to the queue.
  if (updating_ || !tree_) return;
  updating_ = true;
  LONG type = 0;
  CKeloStorage storage;
  CKeloProperty property;
  try {
    while (changes_.Pop(type, storage, property)) ApplyChange(type, storage, property);
  } catch (...) {
    // What is still queued is applied by the next pass.
  }
  if (tree_) tree_->Model().Invalidate();
  // Reached after an exception as well, since the catch swallows it; a flag left set would block
  // all later passes.
  updating_ = false;
}

// A valid property marks a property change; otherwise the change concerns the storage.
void CComGuiPropertyView::ApplyChange(LONG type, const CKeloStorage& storage, const CKeloProperty& property) {
  ot::COptionTree& tree = tree_->Model();
  switch (type) {
    case STORE_CHANGE_TYPE_NONE:
    case STORE_CHANGE_TYPE_UPDATE:
      if (property.IsValid()) {
        Item* row = FindMappedRow(IdentityOf(property));
        if (!row) return;
        if (RowStillFits(property, row)) {
          // Only ever locks here: a write-once edit that has just received its value becomes
          // read-only on this update.
          if (ReadOnlyByItself(property) && !row->IsReadOnly()) row->SetReadOnly(true);
          // A value the user changed and has not saved stays; the save
          // finds that the stored one changed meanwhile.
          auto* binding = dynamic_cast<COptionTreeItemContainerProperty*>(row->GetBinding());
          if (!binding || !binding->HoldsChange()) row->ReloadFromBinding();
        } else if (const CString name = property.GetName(); !name.IsEmpty()) {
          row->SetLabel(Utf8(name));
        }
      } else if (storage.IsValid()) {
        Item* row = FindMappedRow(IdentityOf(storage));
        // Only this storage's own missing rows are added; child storages are reported by their own
        // inserts.
        BuildTree(storage, row, false);
        tree.UpdatedItems();
      }
      return;
    case STORE_CHANGE_TYPE_INSERT: {
      // The row is looked up for the parent, because the inserted object has none yet. If the
      // parent is not mapped, the insert is ignored.
      const CKeloStorage parent = property.IsValid() ? property.GetParent() : storage.GetParent();
      Item* row = parent.IsValid() ? FindMappedRow(IdentityOf(parent)) : nullptr;
      if (!row) return;
      // The root stands for the top level, which BuildTree and InsertItem take as a null parent.
      BuildTree(parent, row == &tree.Root() ? nullptr : row, true);
      if (row->IsExpanded()) {
        // Expanding an open parent again takes in the new row, and the inserted object's own row
        // is then opened with everything below it.
        row->Expand(true);
        IUnknown* inserted = property.IsValid() ? IdentityOf(property) : IdentityOf(storage);
        if (Item* added = FindMappedRow(inserted)) tree.ExpandAll(added, true);
      }
      tree.UpdatedItems();
      if (property.IsValid()) CheckPendingFocus(property);
      return;
    }
    case STORE_CHANGE_TYPE_DELETE: {
      IUnknown* gone = property.IsValid() ? IdentityOf(property) : IdentityOf(storage);
      // Deleting a folder also unmaps the rows below it, so a delete queued later for one of them
      // finds no row and does nothing. The root itself is never deleted.
      if (Item* row = FindMappedRow(gone); row && row != &tree.Root()) DeleteRow(row);
      return;
    }
    default:
      return;
  }
}

// ---- looks ----

void CComGuiPropertyView::ApplyReadOnly() {
  ot::COptionTree& tree = tree_->Model();
  tree.ForEachItem(nullptr, [&](Item& row) {
    const CKeloProperty property = PropertyOfRow(&row);
    // Rows locked by their own property are passed over, so leaving read-only mode does not unlock
    // them.
    if (property.IsValid() && !ReadOnlyByItself(property)) row.SetReadOnly((mode_ & kModeReadOnly) != 0);
    return true;
  });
  // One refresh after the walk serves all the changed rows.
  tree.UpdatedItems();
}

void CComGuiPropertyView::ApplyCheckBoxLook() {
  ot::COptionTree& tree = tree_->Model();
  tree.ForEachItem(nullptr, [&](Item& row) {
    // The cast picks out the check boxes, since the walk visits every kind of row. New rows get
    // the same look from their plan, so this is needed only for those already made.
    if (auto* check = dynamic_cast<ot::COptionTreeItemCheckBox*>(&row))
      check->SetOption(ot::COptionTreeItemCheckBox::kOption3d, (gui_ & pvgfCheckbox3d) != 0);
    return true;
  });
  tree.UpdatedItems();
}

}  // namespace kelo::views::property
