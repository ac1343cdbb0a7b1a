// CPackTreeList: one of the two instrument trees of a load, the choice list
// (grouped, dragged from) or the load list (dropped on). It only shows and
// rearranges rows; what an action means for the load is the release
// window's, to which it posts events.
#pragma once

#include <wx/dataview.h>
#include <wx/treelist.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "programs/releasedialog/core/db_dataset.h"
#include "programs/releasedialog/core/pack_rows.h"

class wxImageList;

namespace kelo::release {

wxDECLARE_EVENT(wxEVT_PACK_ACTION, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_LOAD_ADD, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_LOAD_REMOVE, wxCommandEvent);
wxDECLARE_EVENT(wxEVT_PACK_FOCUS, wxCommandEvent);

// The pop-up menu's entries.
inline constexpr int kRemoveMenuId = 6000;
inline constexpr int kAssignMenuId = 6001;

inline constexpr char kDragFormatTable[] = "tblInstruments";
inline constexpr char kDontMoveContainer[] = "DONT_MOVE_CONTAINER";
inline constexpr char kDontMoveInstrument[] = "DONT_MOVE_INSTRUMENT";

class PackTreeItemData : public wxClientData {
 public:
  PackTreeItemData(long id, std::string text, dbDataset row) : id_(id), text_(std::move(text)), row_(std::move(row)) {}
  long id() const { return id_; }
  bool IsGroup() const { return text_.find("DONT_MOVE") != std::string::npos; }
  const dbDataset& row() const { return row_; }

 private:
  long id_;
  std::string text_;
  dbDataset row_;
};

struct PackListOptions {
  enum class Role { kNone, kChoice, kLoad };
  Role role = Role::kNone;
  bool drag_source = false;
  bool keep_copies = false;
  int columns = 2;
};

// The picture sets a list may show; the store keeps them.
struct PackImages {
  const wxImageList* normal = nullptr;
  const wxImageList* alternate = nullptr;
  const wxImageList* current = nullptr;
};

class CPackTreeList : public wxTreeListCtrl {
 public:
  using Note = std::function<void(const wxString& text)>;
  // Whether the owner's scan mode holds the focus for its scan field.
  using Scanning = std::function<bool()>;

  CPackTreeList(wxWindow* parent, wxEvtHandler& owner, PackRows& rows, PackListOptions options, PackImages images);
  ~CPackTreeList() override;

  void SetRoot(const wxString& text, bool with_groups);
  bool AddInstrument(long id, kelo::sqlite::Outcome& failure);
  bool AddToLoad(long id, kelo::sqlite::Outcome& failure);
  bool ContainsInstrument(long id) const;
  bool RemoveInstrument(long id);
  void Filter(int mode);
  // The ids named in a dropped text go into the load; one already there
  // (and no template) is told of and skipped.
  bool AddDroppedIds(const std::string& text, kelo::sqlite::Outcome& failure);
  // The note shown for an instrument already in the load; a message box
  // unless the owner says otherwise.
  void SetNote(Note note) { note_ = std::move(note); }
  void SetScanning(Scanning scanning) { scanning_ = std::move(scanning); }
  // 2 the alternate pictures, any other kind the normal ones.
  void SetIconSet(int kind);
  // The list whose drags this list takes: what a drop copied leaves it,
  // templates excepted.
  void SetDragSource(CPackTreeList* source) { drag_source_ = source; }

  const LoadCounter& counter() const { return counter_; }
  const PackTreeItemData* ItemData(wxTreeListItem item) const;
  // The items in tree order, without the hidden root.
  std::vector<wxTreeListItem> Items() const;
  wxTreeListItem visible_root() const { return visible_root_; }

 private:
  struct Kept {
    long id;
    dbDataset row;
  };

  void ShowImages(const wxImageList* images);
  void RemoveDragged();
  void PostFocus();
  void OnContextMenu(wxTreeListEvent& event);
  void OnMenu(wxCommandEvent& event);
  void OnSelectionOrExpansion(wxEvent& event);
  wxTreeListItem FirstSelected() const;
  wxTreeListItem Append(wxTreeListItem parent, const dbDataset& row, long id);
  void AppendNodes(wxTreeListItem parent, const std::vector<PackNode>& nodes);
  wxTreeListItem AppendGroup(const wxString& caption, const char* text);
  wxTreeListItem TopItem() const;
  int Shown(int image) const;
  int ImageOf(const PackTreeItemData* data) const;
  void DeleteGroups();
  void OnSize(wxSizeEvent& event);
  void OnBeginDrag(wxDataViewEvent& event);
  void OnDropPossible(wxDataViewEvent& event);
  void OnDrop(wxDataViewEvent& event);
  void OnActivated(wxTreeListEvent& event);

  wxEvtHandler& owner_;
  PackRows& rows_;
  const PackListOptions options_;
  wxTreeListItem visible_root_;
  wxTreeListItem sets_item_;
  wxTreeListItem singles_item_;
  std::vector<Kept> kept_;
  LoadCounter counter_;
  Note note_;
  Scanning scanning_;
  const PackImages images_;
  // The pictures shown, with a blank one after them for the items that
  // have none: the toolkit's tree view sizes its picture cell by the first
  // row, so a root without a picture would hide every picture below it.
  std::unique_ptr<wxImageList> shown_images_;
  int image_count_ = 0;
  int blank_image_ = wxWithImages::NO_IMAGE;
  CPackTreeList* drag_source_ = nullptr;
  // What the drag under way carries, removed once a drop took it.
  std::string drag_text_;
  std::vector<long> dragging_;
};

}  // namespace kelo::release
