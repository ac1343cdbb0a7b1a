/*
 * Shows what a container holds as a tree and lets the user pack, take out and recount its
 * contents. LoadRoot reads the container row and sets the state; RebuildTree then reads the
 * contents recursively into shown_, and the tree items refer to that vector by index. Drops travel
 * through DropText and DropInstrumentText to AddToCompilation, which checks, may ask, writes
 * through the store and rebuilds. A failed pack by drop or a failed removal leaves the error
 * state, and further drops are refused until LoadRoot succeeds. Pointers from RowOf die with the
 * next rebuild.
 */
#include "programs/orlan/editor/instrument_tree.h"

#include <wx/dataview.h>
#include <wx/dnd.h>
#include <wx/imaglist.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "programs/orlan/editor/editor_commands.h"
#include "programs/orlan/instruments/drop_text.h"
#include "programs/orlan/editor/instr_count_dialog.h"
#include "programs/orlan/instruments/editor_actions.h"
#include "programs/orlan/lists/list_rules.h"
#include "platform/ui/message_box.h"
#include "platform/ui/top_level_window.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::editor {
namespace {

using kelo::ui::Tr;

bool IsLoadTable(const std::string& table) { return table == "tblLoad" || table == "tblLoadTemplate"; }

constexpr int kMenuDisplay = wxID_HIGHEST + 1;
constexpr int kMenuRemove = wxID_HIGHEST + 2;
constexpr int kMenuQuantity = wxID_HIGHEST + 3;
constexpr int kNoticeDisplay = 807;

// Which of the rows shown an item stands for.
struct ItemIndex : wxClientData {
  explicit ItemIndex(std::size_t at) : index(at) {}
  // Position in shown_, valid until the next RebuildTree, which clears the items and the vector
  // together.
  std::size_t index;
};

class DropText : public wxTextDropTarget {
 public:
  // The data view inside the tree owns this target, so the reference does not outlive the tree.
  explicit DropText(InstrumentTree& tree) : tree_(tree) {}
  bool OnDropText(wxCoord, wxCoord, const wxString& text) override {
    return tree_.DropInstrumentText(text.utf8_string());
  }

 private:
  InstrumentTree& tree_;
};

}  // namespace

// store_ is built from services_ because the parameter has already been moved from; this relies on
// services_ being declared before store_. The closing RebuildTree draws the placeholder, since no
// container is loaded yet.
InstrumentTree::InstrumentTree(wxWindow* parent, EditorServices services)
    : wxTreeListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTL_SINGLE | wxBORDER_SUNKEN, "treelistctrl"),
      services_(std::move(services)),
      store_(services_.db, services_.log) {
  // AddContents writes quantity and serial number to columns 1 and 2, so the order of these calls
  // matters.
  AppendColumn(Tr("Instrument"), 600);
  AppendColumn(Tr("Quantity"), 60, wxALIGN_CENTER);
  AppendColumn(Tr("Serial number"), 600);
  SetBackgroundColour(wxColour(240, 240, 255));
  GetDataView()->SetBackgroundColour(wxColour(240, 240, 255));
  // SetImageList, unlike AssignImageList, does not hand ownership of the images to the control.
  if (services_.icons != nullptr) SetImageList(services_.icons);
  GetDataView()->SetDropTarget(std::make_unique<DropText>(*this).release());  // the window owns its drop target
  Bind(wxEVT_TREELIST_ITEM_CONTEXT_MENU, &InstrumentTree::OnContextMenu, this);
  Bind(wxEVT_TREELIST_SELECTION_CHANGED, &InstrumentTree::OnSelectionChanged, this);
  RebuildTree();
}

void InstrumentTree::LoadRoot(std::int64_t container_id) {
  // Emptied first, so that a failed read does not leave the previous container as the target of
  // later changes.
  root_ = DbRow{};
  const std::optional<DbRow> row = store_.LoadInstrument(container_id);
  if (row && !row->empty()) {
    root_ = *row;
    state_ = State::kShown;
    placeholder_.clear();
  } else {
    state_ = State::kNoData;
    placeholder_ = "(No data)";
  }
  RebuildTree();
}

// Reads the contents again but reuses root_ as LoadRoot left it, so changes to the container's own
// row need a new LoadRoot. Freeze and Thaw must pair on both ways out, or the control stays
// unpainted.
void InstrumentTree::RebuildTree() {
  Freeze();
  DeleteAllItems();
  shown_.clear();
  if (state_ != State::kShown) {
    // The placeholder is stored untranslated and goes through Tr here. It gets no item data, so
    // RowOf returns null for it.
    AppendItem(GetRootItem(), Tr(placeholder_.c_str()));
    Thaw();
    return;
  }
  const int root_icon = IconOf(root_);
  const wxTreeListItem root =
      AppendItem(GetRootItem(), wxString::FromUTF8(root_.GetString("InstrName")), root_icon, root_icon);
  // The path starts with the root, so a set that holds the root further down is recognised as a
  // cycle too.
  std::vector<std::int64_t> path{root_id()};
  AddContents(root, root_id(), 1, path);
  for (wxTreeListItem item = GetFirstItem(); item.IsOk(); item = GetNextItem(item)) Expand(item);
  Thaw();
}

// Adds one level and recurses into rows that can hold something. `path` carries the ids from the
// root down to `container`; it is pushed before and popped after each descent, so the same id in
// two separate branches is no cycle.
void InstrumentTree::AddContents(wxTreeListItem parent, std::int64_t container, int depth,
                                 std::vector<std::int64_t>& path) {
  const std::optional<std::vector<DbRow>> rows = store_.LoadContents(container);
  // No value means the read failed, while an empty list is simply an empty container.
  if (!rows) {
    state_ = State::kError;
    placeholder_ = kSqlErrorText;
    return;
  }
  for (const DbRow& row : *rows) {
    const std::int64_t id = row.GetInteger("InstrID");
    const int icon = IconOf(row);
    const wxTreeListItem item = AppendItem(parent, wxString::FromUTF8(row.GetString("InstrName")), icon, icon);
    const std::string serial = row.GetString("InstrSerial");
    SetItemText(item, 1, wxString::FromUTF8(row.GetString("Anzahl")));
    SetItemText(item, 2, serial.empty() ? Tr(kNoSerial) : wxString::FromUTF8(serial));
    // The index is taken before the push, so the first row gets 0. Pushing before the recursion
    // keeps shown_ depth first.
    SetItemData(item, std::make_unique<ItemIndex>(shown_.size()).release());  // the control owns its item data
    shown_.push_back({depth, row});
    // Neither a container nor a holder of children, so no query is spent on it.
    if (row.GetInteger("InstrIsContainer") + row.GetInteger("InstrHasChildren") == 0) continue;
    // If 4 holds 7 and 7 holds 4, the path is {4, 7} when 4 turns up again: that row is shown but
    // not opened. A row at depth 32 is likewise shown and not opened.
    if (std::find(path.begin(), path.end(), id) != path.end() || depth >= kMaxContentDepth) {
      // Stored data holds a cycle: shown once, never followed round.
      if (cycles_logged_.insert(id).second && services_.log) {
        services_.log(instruments::kLevelDataWarning,
                      "Instrument " + std::to_string(id) + " contains itself; its contents are shown once");
      }
      continue;
    }
    path.push_back(id);
    AddContents(item, id, depth + 1, path);
    path.pop_back();
  }
}

int InstrumentTree::IconOf(const DbRow& row) const {
  if (services_.icons == nullptr) return wxWithImages::NO_IMAGE;
  const int count = services_.icons->GetImageCount();
  if (const std::optional<int> icon = lists::InstrumentIcon(row, count)) return *icon;
  if (services_.log) services_.log(kelo::controller::data::kLevelError, "Invalid icon");
  // Falls back to the last image; with an empty list this gives -1, which is NO_IMAGE.
  return count - 1;
}

bool InstrumentTree::DropInstrumentText(const std::string& text) {
  const std::optional<instruments::DropTarget> target = instruments::SplitDropText(text);
  if (!target) {
    if (services_.log) services_.log(kLevelPackingRefusal, "Dropped text names no instrument");
    return false;
  }
  return AddToCompilation(target->table, target->id);
}

void InstrumentTree::Refuse(const char* text) const {
  if (services_.log) services_.log(kLevelPackingRefusal, Tr(text).utf8_string());
}

// Looks through all depths, not just the root's direct contents. Template rows are passed over, so
// the same template can be packed again, while an ordinary instrument may occur once.
bool InstrumentTree::IsInCompilation(std::int64_t instrument_id) const {
  if (instrument_id == root_id()) return true;
  return std::any_of(shown_.begin(), shown_.end(), [&](const Shown& shown) {
    return shown.row.GetInteger("InstrID") == instrument_id && shown.row.GetInteger("InstrIsTemplate") == 0;
  });
}

// True means go ahead, which includes the cases with nothing to ask: a template, or an instrument
// no container holds.
bool InstrumentTree::ConfirmMove(const DbRow& instrument) {
  if (instrument.GetInteger("InstrIsTemplate") != 0) return true;
  const std::optional<instruments::Holder> holder = store_.CurrentContainer(instrument.GetInteger("InstrID"));
  if (!holder) return true;
  const wxString question = wxString::Format(Tr("Do you want to remove the instrument %s from %s and insert it here?"),
                                             wxString::FromUTF8(instrument.GetString("InstrName")),
                                             wxString::FromUTF8(holder->name));
  return kelo::ui::ShowMessageBox(this, question.utf8_string(), Tr("Question").utf8_string(),
                                  kelo::ui::MB_YESNO | kelo::ui::MB_ICONQUESTION) == kelo::ui::IDYES;
}

// The checks run before any write, and the user is asked last, when nothing else stands against
// packing. Dropping "tblInstruments:3", a template, on container 4 asks nothing and ends in
// Pack(4, 3, false).
bool InstrumentTree::AddToCompilation(const std::string& table, std::int64_t instrument_id) {
  if (IsLoadTable(table)) {
    if (services_.log) {
      services_.log(kelo::controller::data::kLevelWarning, Tr("Please insert only single instruments!").utf8_string());
    }
    return false;
  }
  if (state_ != State::kShown) return false;
  // A table other than the instrument table gives no row and ends in the same refusal as an
  // unknown id.
  const std::optional<DbRow> instrument =
      table == instruments::kInstrumentTable ? store_.LoadInstrument(instrument_id) : std::nullopt;
  if (!instrument || instrument->empty()) {
    if (services_.log) services_.log(kLevelPackingRefusal, "Dropped text names no instrument");
    return false;
  }
  if (instrument->GetInteger("InstrIsContainer") != 0) {
    Refuse("Container/Set can not be packed into container/set.");
    return false;
  }
  if (IsInCompilation(instrument_id)) {
    Refuse("This instrument already exists in this compilation!");
    return false;
  }
  // A template is never moved, even if another container holds it; it is packed here in addition.
  const bool move = instrument->GetInteger("InstrIsTemplate") == 0 && store_.CurrentContainer(instrument_id);
  if (move && !ConfirmMove(*instrument)) return false;
  const instruments::WriteOutcome outcome = store_.Pack(root_id(), instrument_id, move);
  if (!outcome.ok()) {
    state_ = State::kError;
    placeholder_ = kSqlErrorText;
    RebuildTree();
    return false;
  }
  Changed(instrument_id);
  return true;
}

void InstrumentTree::Changed(std::int64_t instrument_id) {
  RebuildTree();
  if (services_.notify) services_.notify(instruments::kNoticeRefreshLists, instrument_id, instruments::kInstrumentTable);
}

// The pointer leads into shown_ and dangles after the next RebuildTree. The root carries no
// ItemIndex and so gives null.
const DbRow* InstrumentTree::RowOf(wxTreeListItem item) const {
  if (!item.IsOk()) return nullptr;
  const auto* index = dynamic_cast<const ItemIndex*>(GetItemData(item));
  if (index == nullptr || index->index >= shown_.size()) return nullptr;
  return &shown_[index->index].row;
}

// Posts no notice itself; the caller does so with the returned id. An invalid item stands for the
// current selection.
std::int64_t InstrumentTree::RemoveEntry(wxTreeListItem item, std::string& refusal) {
  if (state_ != State::kShown) {
    refusal = Tr("Internal error!").utf8_string();
    return 0;
  }
  if (!item.IsOk()) item = GetSelection();
  if (!item.IsOk()) {
    refusal = Tr("Please select an entry before removing it!").utf8_string();
    return 0;
  }
  const DbRow* row = RowOf(item);
  if (row == nullptr) {
    refusal = Tr("Entry can not be deleted!").utf8_string();
    return 0;
  }
  // Copied now, because the rebuild below destroys the row.
  const std::int64_t id = row->GetInteger("InstrID");
  // Names the entry by InstrContID rather than by instrument, since a template may be held more
  // than once.
  if (!store_.Unpack(row->GetInteger("InstrContID")).ok()) {
    state_ = State::kError;
    placeholder_ = kSqlErrorText;
    refusal = Tr(kSqlErrorText).utf8_string();
    RebuildTree();
    return 0;
  }
  RebuildTree();
  return id;
}

// A failed write returns the store's message and leaves tree and state as they were, unlike a
// failed drop or removal.
std::string InstrumentTree::ChangeQuantity(std::int64_t instrument_id, int count) {
  const instruments::WriteOutcome outcome = store_.ChangeQuantity(root_id(), instrument_id, count);
  if (!outcome.ok()) return outcome.message;
  Changed(instrument_id);
  return {};
}

void InstrumentTree::OnSelectionChanged(wxTreeListEvent& event) {
  // Lets other handlers of the selection event run as well.
  event.Skip();
  const DbRow* row = RowOf(GetSelection());
  if (row == nullptr || row->GetInteger("InstrID") == 0 || !services_.notify) return;
  const std::string path = GetInstrumentImagePath(row->GetString("InstrPicturePath"), services_.image_folders).string();
  services_.notify(kNoticePicture, 0, path);
}

void InstrumentTree::OnContextMenu(wxTreeListEvent& event) {
  const DbRow* row = RowOf(event.GetItem());
  if (row == nullptr) return;
  // A copy, because removing or recounting rebuilds the tree and would leave the pointer dangling.
  const DbRow chosen = *row;
  const wxTreeListItem item = event.GetItem();
  wxMenu menu;
  menu.Append(kMenuDisplay, Tr("Display instrument"));
  if (!display_only_) {
    menu.AppendSeparator();
    menu.Append(kMenuRemove, Tr("Remove instrument"));
    menu.Enable(kMenuRemove, !services_.erp_active);
    if (chosen.GetInteger("InstrIsTemplate") != 0) {
      menu.AppendSeparator();
      menu.Append(kMenuQuantity, Tr("Change quantity"));
    }
  }
  // The call blocks until the menu closes; dismissing it gives an id that falls through to
  // default.
  switch (GetPopupMenuSelectionFromUser(menu)) {
    case kMenuDisplay:
      if (services_.notify) services_.notify(kNoticeDisplay, chosen.GetInteger("InstrID"), "showit");
      break;
    case kMenuRemove: {
      std::string refusal;
      if (const std::int64_t id = RemoveEntry(item, refusal); id != 0 && services_.notify) {
        services_.notify(instruments::kNoticeRefreshLists, id, instruments::kInstrumentTable);
      }
      break;
    }
    case kMenuQuantity: OpenQuantityDialog(chosen); break;
    default: break;
  }
}

void InstrumentTree::OpenQuantityDialog(const DbRow& row) {
  auto dialog = kelo::ui::MakeTopLevelWindow<InstrCountDlg>(wxGetTopLevelParent(this), *this, root_, row);
  dialog->ShowModal();
}

// Packs without the checks, question and notice of AddToCompilation, so the caller answers for
// those. A failed write leaves the state unchanged.
bool InstrumentTree::AddChild(std::int64_t instrument_id) {
  if (state_ != State::kShown) return false;
  if (!store_.Pack(root_id(), instrument_id, false).ok()) return false;
  RebuildTree();
  return true;
}

}  // namespace kelo::orlan::editor
