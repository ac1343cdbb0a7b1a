// What a container or set holds, as a tree below the container, and the
// packing of instruments into it by drop. Every change goes through the
// store as one transaction and the tree is read again afterwards, so what
// it shows is what is stored. A containment cycle in stored data is shown
// once and not followed round.
#pragma once

#include <wx/treelist.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "programs/orlan/core/dataset.h"
#include "programs/orlan/editor/editor_services.h"
#include "programs/orlan/instruments/instrument_store.h"

namespace kelo::orlan::editor {

inline constexpr int kLevelPackingRefusal = 1002;
// Deeper nesting than any real set has; a bound against broken data.
inline constexpr int kMaxContentDepth = 32;
inline constexpr char kNoSerial[] = "No serial number";
inline constexpr char kSqlErrorText[] = "(Error: SQL error)";

class InstrumentTree : public wxTreeListCtrl {
 public:
  enum class State { kShown = 0, kError = 3, kNoData = 4 };

  InstrumentTree(wxWindow* parent, EditorServices services);

  // Shows the container and, below it, what it holds.
  void LoadRoot(std::int64_t container_id);
  void RebuildTree();

  // A drop: the text as a list drags it. Bad text packs nothing and is
  // logged.
  bool DropInstrumentText(const std::string& text);
  // Packs the row of that table into the container; false when it was
  // refused, declined or not written.
  bool AddToCompilation(const std::string& table, std::int64_t instrument_id);
  bool AddChild(std::int64_t instrument_id);
  // Takes one piece of the item out of the container; the instrument id,
  // or 0 with the reason in `refusal`. The root cannot be taken out.
  std::int64_t RemoveEntry(wxTreeListItem item, std::string& refusal);
  // Sets how often the container holds the instrument; empty when done,
  // else why nothing changed.
  std::string ChangeQuantity(std::int64_t instrument_id, int count);
  // The editor that holds the tree only shows: its menu only displays.
  void SetDisplayOnly(bool display_only) { display_only_ = display_only; }
  // The row an item shows; null for the root and the placeholder.
  const DbRow* RowOf(wxTreeListItem item) const;

  State state() const { return state_; }
  std::int64_t root_id() const { return root_.GetInteger("InstrID"); }
  const DbRow& root_row() const { return root_; }
  // The rows shown below the root, depth first, with their depth.
  struct Shown {
    int depth;
    DbRow row;
  };
  const std::vector<Shown>& shown() const { return shown_; }
  const std::string& placeholder() const { return placeholder_; }

 private:
  void AddContents(wxTreeListItem parent, std::int64_t container, int depth, std::vector<std::int64_t>& path);
  bool IsInCompilation(std::int64_t instrument_id) const;
  bool ConfirmMove(const DbRow& instrument);
  void Refuse(const char* text) const;
  void Changed(std::int64_t instrument_id);
  int IconOf(const DbRow& row) const;
  void OnContextMenu(wxTreeListEvent& event);
  void OnSelectionChanged(wxTreeListEvent& event);
  void OpenQuantityDialog(const DbRow& row);

  EditorServices services_;
  instruments::InstrumentStore store_;
  State state_ = State::kNoData;
  std::string placeholder_ = "(No data available)";
  DbRow root_;
  std::vector<Shown> shown_;
  std::set<std::int64_t> cycles_logged_;
  bool display_only_ = false;
};

}  // namespace kelo::orlan::editor
