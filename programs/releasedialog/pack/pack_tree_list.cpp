/*
 * Builds an instrument tree from database rows and turns the user's clicks, menu choices and drags
 * into events or moves. Each item carries a copy of its row, so selection, menu and drag code
 * reads the item and not the database. A drag starts in one list as a text of ids; the list it is
 * dropped on adds those instruments and then has the source list remove its own. Rows kept apart
 * from the items let the filter rebuild the groups without a new query.
 */
#include "programs/releasedialog/pack/pack_tree_list.h"

#include <wx/dataobj.h>
#include <wx/font.h>
#include <wx/imaglist.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <memory>

#include "programs/releasedialog/core/image_store.h"

namespace kelo::release {
namespace {

constexpr int kOneColumnWidth = 250;
constexpr int kTwoColumnWidth = 600;
constexpr int kScrollBarRoom = 20;
constexpr int kPictureSize = 16;

wxString Text(const dbDataset& row, std::string_view name) { return row.GetField(name).GetString(); }

// The list deletes an item's data with the item.
PackTreeItemData* ItemDataFor(long id, std::string text, dbDataset row) {
  return std::make_unique<PackTreeItemData>(id, std::move(text), std::move(row)).release();
}

}  // namespace

// The action, add and remove events carry the instrument's id as their integer and a word in their
// string; the focus event carries neither.
wxDEFINE_EVENT(wxEVT_PACK_ACTION, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_LOAD_ADD, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_LOAD_REMOVE, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_PACK_FOCUS, wxCommandEvent);

// The owner and the rows are held by reference, so both must outlive the list.
CPackTreeList::CPackTreeList(wxWindow* parent, wxEvtHandler& owner, PackRows& rows, PackListOptions options,
                             PackImages images)
    : wxTreeListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, static_cast<long>(wxTL_MULTIPLE) | static_cast<long>(wxBORDER_SIMPLE)),
      owner_(owner),
      rows_(rows),
      options_(options),
      note_([](const wxString& text) { wxMessageBox(text, _("Note"), wxOK | wxICON_INFORMATION); }),
      images_(images) {
  const int width = options_.columns == 1 ? kOneColumnWidth : kTwoColumnWidth;
  AppendColumn(_("Instrument"), width, wxALIGN_LEFT, 0);
  if (options_.columns > 1) AppendColumn(_("Serial number"), width, wxALIGN_LEFT, 0);
  // The toolkit's tree view stretches its last column to the edge; this
  // empty one takes the stretch, so the others keep the widths given.
  AppendColumn(wxString(), 0, wxALIGN_LEFT, 0);
  // The pictures come before any item, because an item is given its picture index, or the blank
  // one, when it is appended.
  ShowImages(images_.current);
  Bind(wxEVT_SIZE, &CPackTreeList::OnSize, this);
  Bind(wxEVT_TREELIST_ITEM_ACTIVATED, &CPackTreeList::OnActivated, this);
  Bind(wxEVT_TREELIST_ITEM_CONTEXT_MENU, &CPackTreeList::OnContextMenu, this);
  Bind(wxEVT_MENU, &CPackTreeList::OnMenu, this, kRemoveMenuId, kAssignMenuId);
  Bind(wxEVT_TREELIST_SELECTION_CHANGED, &CPackTreeList::OnSelectionOrExpansion, this);
  Bind(wxEVT_TREELIST_ITEM_EXPANDED, &CPackTreeList::OnSelectionOrExpansion, this);
  // Collapsing, dragging and dropping are reported by the data view inside the tree list, not by
  // the tree list itself, so these handlers are bound there.
  wxDataViewCtrl* view = GetDataView();
  view->Bind(wxEVT_DATAVIEW_ITEM_COLLAPSED, &CPackTreeList::OnSelectionOrExpansion, this);
  if (options_.drag_source) {
    view->EnableDragSource(wxDF_TEXT);
    view->Bind(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, &CPackTreeList::OnBeginDrag, this);
  }
  if (options_.role == PackListOptions::Role::kLoad) {
    view->EnableDropTarget(wxDF_TEXT);
    view->Bind(wxEVT_DATAVIEW_ITEM_DROP_POSSIBLE, &CPackTreeList::OnDropPossible, this);
    view->Bind(wxEVT_DATAVIEW_ITEM_DROP, &CPackTreeList::OnDrop, this);
  }
}

// The view must not draw from pictures this list no longer keeps.
CPackTreeList::~CPackTreeList() {
  // This has to happen here: shown_images_ is destroyed right after this body, while the base
  // class and its view still exist.
  DeleteAllItems();
  SetImageList(nullptr);
}

// Copies the set into a list of its own and adds a transparent picture at the end. With 148
// pictures the blank one gets index 148, while image_count_ stays at 148 and so marks where real
// pictures stop.
void CPackTreeList::ShowImages(const wxImageList* images) {
  image_count_ = images != nullptr ? images->GetImageCount() : 0;
  if (image_count_ == 0) {
    // Without the archive there are no pictures, and no room kept for one.
    SetImageList(nullptr);
    shown_images_.reset();
    blank_image_ = wxWithImages::NO_IMAGE;
    return;
  }
  auto shown = std::make_unique<wxImageList>(kPictureSize, kPictureSize, true, image_count_ + 1);
  for (int index = 0; index < image_count_; ++index) shown->Add(images->GetBitmap(index));
  wxImage blank(kPictureSize, kPictureSize);
  blank.InitAlpha();
  std::fill_n(blank.GetAlpha(), kPictureSize * kPictureSize, 0);
  blank_image_ = shown->Add(wxBitmap(blank));
  // SetImageList takes no ownership. The view is switched to the new list first, and only then
  // does the assignment below delete the old one.
  SetImageList(shown.get());
  shown_images_ = std::move(shown);
}

void CPackTreeList::SetIconSet(int kind) {
  const wxImageList* images = kind == 2 ? images_.alternate : images_.normal;
  // A set that is not there leaves the present pictures in place.
  if (images == nullptr) return;
  ShowImages(images);
  // The sets may differ in length, and the blank picture's index moves with it: 2 after two
  // pictures, 3 after three. Every item's index is therefore worked out again.
  for (const wxTreeListItem item : Items()) {
    const int image = ImageOf(ItemData(item));
    SetItemImage(item, image, image);
  }
}

int CPackTreeList::ImageOf(const PackTreeItemData* data) const {
  if (data != nullptr && data->IsGroup()) return Shown(kGroupImage);
  return Shown(data != nullptr && data->row().valid() ? RowImage(data->row()) : -1);
}

// A second call changes nothing. The root's data has an empty text, so IsGroup() is false for it
// and the handlers compare with visible_root_ as well.
void CPackTreeList::SetRoot(const wxString& text, bool with_groups) {
  if (visible_root_.IsOk()) return;
  visible_root_ = AppendItem(GetRootItem(), text, Shown(-1), Shown(-1), ItemDataFor(0, {}, {}));
  if (!with_groups) return;
  sets_item_ = AppendGroup(_("Sets"), kDontMoveContainer);
  singles_item_ = AppendGroup(_("Single instruments"), kDontMoveInstrument);
}

// The text must contain "DONT_MOVE", as that is what makes IsGroup() true and keeps the group out
// of menus and drags.
wxTreeListItem CPackTreeList::AppendGroup(const wxString& caption, const char* text) {
  const int image = Shown(kGroupImage);
  return AppendItem(TopItem(), caption, image, image, ItemDataFor(0, text, {}));
}

// Without the archive the lists have no pictures, and items show none.
int CPackTreeList::Shown(int image) const { return image >= 0 && image < image_count_ ? image : blank_image_; }

// A list without a visible root puts its items straight under the toolkit's hidden root.
wxTreeListItem CPackTreeList::TopItem() const { return visible_root_.IsOk() ? visible_root_ : GetRootItem(); }

wxTreeListItem CPackTreeList::Append(wxTreeListItem parent, const dbDataset& row, long id) {
  const int image = Shown(RowImage(row));
  const wxTreeListItem item = AppendItem(parent, Text(row, "InstrName"), image, image,
                                         ItemDataFor(id, {}, row));
  if (options_.columns > 1) {
    const wxString serial = Text(row, "InstrSerial");
    SetItemText(item, 1, serial.empty() ? _("No serial number") : serial);
  }
  return item;
}

bool CPackTreeList::AddInstrument(long id, kelo::sqlite::Outcome& failure) {
  std::vector<dbDataset> rows;
  // A failed query returns before the list or the kept rows have changed.
  if (!rows_.InstrumentRows(id, rows, failure)) return false;
  for (const dbDataset& row : rows) {
    if (options_.keep_copies) kept_.push_back({id, row});
    if (IsHidden(row)) continue;
    const wxTreeListItem group = row.GetLong("InstrIsContainer") == 1 ? sets_item_ : singles_item_;
    // A group that Filter() left out takes no item; a kept copy can bring the row back at a later
    // filter.
    if (group.IsOk()) Append(group, row, id);
  }
  for (wxTreeListItem item = GetFirstItem(); item.IsOk(); item = GetNextItem(item)) Expand(item);
  return true;
}

// Recurses through the contents, so items come out in the order and depth of the nodes.
void CPackTreeList::AppendNodes(wxTreeListItem parent, const std::vector<PackNode>& nodes) {
  for (const PackNode& node : nodes) AppendNodes(Append(parent, node.row, node.row.GetLong("InstrID")), node.contents);
}

bool CPackTreeList::AddToLoad(long id, kelo::sqlite::Outcome& failure) {
  std::vector<PackNode> entries;
  // The number is drawn before the query runs, so a failed or empty load uses one up too. All rows
  // of one call share it.
  if (!rows_.LoadEntries(id, counter_.Next(), entries, failure)) return false;
  AppendNodes(TopItem(), entries);
  if (visible_root_.IsOk()) Expand(visible_root_);
  return true;
}

// Gives null for an invalid item or one without such data, so callers can pass on a selection or
// parent unchecked.
const PackTreeItemData* CPackTreeList::ItemData(wxTreeListItem item) const {
  return item.IsOk() ? dynamic_cast<const PackTreeItemData*>(GetItemData(item)) : nullptr;
}

// The list is a snapshot, so a caller may change items while going through it.
std::vector<wxTreeListItem> CPackTreeList::Items() const {
  std::vector<wxTreeListItem> items;
  for (wxTreeListItem item = const_cast<CPackTreeList*>(this)->GetFirstItem(); item.IsOk();
       item = const_cast<CPackTreeList*>(this)->GetNextItem(item))
    items.push_back(item);
  return items;
}

// Looks at every depth: once a set is in the load, its members count as contained. Templates do
// not count, which lets them be added repeatedly.
bool CPackTreeList::ContainsInstrument(long id) const {
  for (const wxTreeListItem item : Items()) {
    const PackTreeItemData* data = ItemData(item);
    if (data && !data->IsGroup() && data->row().GetLong("InstrID") == id && !IsTemplate(data->row())) return true;
  }
  return false;
}

bool CPackTreeList::RemoveInstrument(long id) {
  // Every kept copy goes, or the next Filter() would bring the instrument back.
  std::erase_if(kept_, [id](const Kept& kept) { return kept.id == id; });
  for (const wxTreeListItem item : Items()) {
    const PackTreeItemData* data = ItemData(item);
    if (data && data->row().valid() && data->row().GetLong("InstrID") == id) {
      DeleteItem(item);
      // Only the first match in tree order is deleted, along with everything below it. Returning
      // at once matters, since the snapshot may still name those deleted children.
      return true;
    }
  }
  return false;
}

void CPackTreeList::DeleteGroups() {
  for (wxTreeListItem* group : {&sets_item_, &singles_item_}) {
    // Deleting a group deletes its items too. The handle is then reset, so that IsOk() tells later
    // code that the group is gone.
    if (group->IsOk()) DeleteItem(*group);
    *group = wxTreeListItem();
  }
}

// Rebuilds the groups from kept_, so a list made without keep_copies ends up with empty groups.
void CPackTreeList::Filter(int mode) {
  DeleteGroups();
  if (mode != 2) sets_item_ = AppendGroup(_("Sets"), kDontMoveContainer);
  if (mode != 1) singles_item_ = AppendGroup(_("Instruments"), kDontMoveInstrument);
  for (const Kept& kept : kept_) {
    const bool container = kept.row.GetLong("InstrIsContainer") == 1;
    const long package = kept.row.GetLong("fkInstrPackage");
    // Mode 0 shows everything, mode 1 containers with a package, mode 2 single instruments without
    // one. A container whose package is 0 thus appears in mode 0 only.
    const bool shown = mode == 0 || (mode == 1 && container && package > 0) || (mode == 2 && !container && package == 0);
    const wxTreeListItem group = container ? sets_item_ : singles_item_;
    if (shown && group.IsOk()) Append(group, kept.row, kept.id);
  }
  for (wxTreeListItem item = GetFirstItem(); item.IsOk(); item = GetNextItem(item)) Expand(item);
}

bool CPackTreeList::AddDroppedIds(const std::string& text, kelo::sqlite::Outcome& failure) {
  for (const long id : ParseDroppedIds(text)) {
    // Asked anew for each id, so "9:9:" adds a plain instrument once, and a member that came with
    // a set earlier in the text is skipped. On a failure the ids already added stay.
    if (ContainsInstrument(id)) {
      note_(_("Container/Set is already moved"));
      continue;
    }
    if (!AddToLoad(id, failure)) return false;
  }
  return true;
}

void CPackTreeList::OnSize(wxSizeEvent& event) {
  // The control's own handler would stretch the last column over the
  // room left for the scroll bar, so the view is sized here instead.
  GetDataView()->SetSize(GetClientSize());
  // At a width of 400 a single column gets 380; two columns get 200 and 180, the room for the
  // scroll bar coming off the second.
  const int width = event.GetSize().GetWidth();
  if (options_.columns == 1) {
    SetColumnWidth(0, width - kScrollBarRoom);
  } else {
    SetColumnWidth(0, width / 2);
    SetColumnWidth(1, width / 2 - kScrollBarRoom);
  }
}

// With nothing selected the item returned is invalid, for which ItemData() gives null.
wxTreeListItem CPackTreeList::FirstSelected() const {
  wxTreeListItems selected;
  return GetSelections(selected) > 0 ? selected.front() : wxTreeListItem();
}

void CPackTreeList::PostFocus() {
  // Queued rather than handled at once, so the owner takes the focus back after the current event
  // is finished. QueueEvent() owns the event, hence the release.
  if (scanning_ && scanning_()) owner_.QueueEvent(std::make_unique<wxCommandEvent>(wxEVT_PACK_FOCUS, 0).release());
}

void CPackTreeList::OnSelectionOrExpansion(wxEvent& event) {
  event.Skip();
  PostFocus();
}

// The selected item counts, not the one under the pointer; a set's member
// stays with its set.
void CPackTreeList::OnContextMenu(wxTreeListEvent& /*event*/) {
  const wxTreeListItem item = FirstSelected();
  const PackTreeItemData* data = ItemData(item);
  // An instrument that belongs to a set elsewhere can still be loaded by itself; it then stands
  // directly under the top item and may be moved despite its parent count.
  const bool movable = data != nullptr && item != visible_root_ && !data->IsGroup() && data->row().valid() &&
                       (data->row().GetLong("HaveParent") == 0 || GetItemParent(item) == TopItem());
  if (movable && options_.role != PackListOptions::Role::kNone) {
    wxMenu menu;
    if (options_.role == PackListOptions::Role::kLoad) menu.Append(kRemoveMenuId, _("Remove"));
    else menu.Append(kAssignMenuId, _("Assign"));
    // PopupMenu() returns once the menu is closed, so the menu can live on the stack and the focus
    // is asked for afterwards.
    PopupMenu(&menu);
  }
  PostFocus();
}

void CPackTreeList::OnMenu(wxCommandEvent& event) {
  const PackTreeItemData* data = ItemData(FirstSelected());
  if (data == nullptr || !data->row().valid()) return;
  const bool remove = event.GetId() == kRemoveMenuId;
  // The owner receives DEL, DELTEMPLATE, ASSIGN or ASSIGNTEMPLATE. The item itself stays until the
  // owner acts.
  std::string action = remove ? "DEL" : "ASSIGN";
  if (IsTemplate(data->row())) action += "TEMPLATE";
  auto chosen = std::make_unique<wxCommandEvent>(wxEVT_PACK_ACTION, wxID_ANY);
  chosen->SetInt(static_cast<int>(data->row().GetLong("InstrID")));
  chosen->SetString(action);
  owner_.QueueEvent(chosen.release());
}

void CPackTreeList::RemoveDragged() {
  for (const long id : dragging_) RemoveInstrument(id);
  // With the drag forgotten, the same text dropped again removes nothing more.
  dragging_.clear();
  drag_text_.clear();
}

void CPackTreeList::OnBeginDrag(wxDataViewEvent& event) {
  wxTreeListItems selected;
  GetSelections(selected);
  std::vector<DragCandidate> selection;
  for (const wxTreeListItem item : selected) {
    const PackTreeItemData* data = ItemData(item);
    const bool group_or_root = item == visible_root_ || (data && data->IsGroup());
    const bool has_id = data && data->row().FindField("InstrID") >= 0;
    // One candidate is pushed for each selected item, none skipped, because the indices in
    // drag.dragged are used on "selected" below.
    selection.push_back({group_or_root, has_id, has_id ? data->row().GetLong("InstrID") : 0,
                         has_id ? data->row().GetLong("HaveParent") : 0});
  }
  const DragSelection drag = SelectDrag(selection);
  // Whatever a cancelled drag left behind is replaced here.
  dragging_.clear();
  drag_text_ = drag.text;
  if (drag.text.empty()) {
    event.Veto();
    return;
  }
  // Templates stay offered: they go into a load any number of times.
  for (const std::size_t index : drag.dragged) {
    const PackTreeItemData* data = ItemData(selected[index]);
    if (!IsTemplate(data->row())) dragging_.push_back(data->row().GetLong("InstrID"));
  }
  // The drag owns the data it carries.
  event.SetDataObject(new wxTextDataObject(wxString::FromUTF8(drag.text)));
  // Copy only, because the removal from this list is done by the receiving list once its drop has
  // succeeded.
  event.SetDragFlags(wxDrag_CopyOnly);
}

void CPackTreeList::OnDropPossible(wxDataViewEvent& event) {
  if (event.GetDataFormat() != wxDF_UNICODETEXT && event.GetDataFormat() != wxDF_TEXT) event.Veto();
}

void CPackTreeList::OnDrop(wxDataViewEvent& event) {
  wxTextDataObject text;
  if (!text.SetData(wxDF_UNICODETEXT, event.GetDataSize(), event.GetDataBuffer())) return;
  const std::string dropped = text.GetText().utf8_string();
  kelo::sqlite::Outcome failure;
  if (!AddDroppedIds(dropped, failure)) {
    wxLogError("pack list: %s", wxString::FromUTF8(failure.message));
    return;
  }
  // The text is the only link between drop and drag: if it differs from what the source last
  // offered, the text came from elsewhere and the source keeps its items. A failed drop has
  // already returned above.
  if (drag_source_ != nullptr && !dropped.empty() && drag_source_->drag_text_ == dropped) drag_source_->RemoveDragged();
}

void CPackTreeList::OnActivated(wxTreeListEvent& event) {
  event.Skip();
  const wxTreeListItem item = event.GetItem();
  const PackTreeItemData* data = ItemData(item);
  if (!data || item == visible_root_ || data->IsGroup() || options_.role == PackListOptions::Role::kNone) return;
  // Activating an item in the choice list asks for it to be added, in the load list for it to be
  // removed. Neither tree changes here.
  auto activated = std::make_unique<wxCommandEvent>(
      options_.role == PackListOptions::Role::kChoice ? wxEVT_LOAD_ADD : wxEVT_LOAD_REMOVE, 0);
  activated->SetInt(static_cast<int>(data->row().GetLong("InstrID")));
  activated->SetString(IsTemplate(data->row()) ? "TEMPLATE" : "");
  owner_.QueueEvent(activated.release());
}

}  // namespace kelo::release
