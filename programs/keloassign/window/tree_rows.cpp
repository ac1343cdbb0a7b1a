/*
 * Holds a tree of rows in memory, serves it to a wxDataViewCtrl and moves marks through it. An
 * item given to the control is the address of its TreeRow, which stays the same when a sibling
 * vector grows because the vectors hold pointers. Add, Remove and Clear change the rows and notify
 * the control, while ToggleMark rewrites texts and pictures in place and reports each row through
 * Changed. A mark has no flag of its own: it is read from the first picture.
 */
#include "programs/keloassign/window/tree_rows.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace kelo::assign {
namespace {

// Depends on the children at the moment of the call, so a stored picture is not renewed when
// children come or go.
int ShapeImage(const TreeRow& row) { return row.children.empty() ? kImageLeaf : kImageBranch; }

// The test guards the text: on a row already marked it sits at index 1, and a second move would
// overwrite it with the empty index 0. This happens when another instrument of a marked set is
// clicked.
void MarkOne(CTreeRowsModel& model, TreeRow& row) {
  if (!IsMarked(row)) {
    row.texts[1] = std::move(row.texts[0]);
    row.texts[0].clear();
  }
  row.images = {kImageMarked, ShapeImage(row)};
  model.Changed(&row);
}

// The same guard in reverse: an instrument unmarked by itself below a marked set keeps its name
// when the whole set is unmarked.
void UnmarkOne(CTreeRowsModel& model, TreeRow& row) {
  if (IsMarked(row)) {
    row.texts[0] = std::move(row.texts[1]);
    row.texts[1].clear();
  }
  row.images = {ShapeImage(row), kImageEmpty};
  model.Changed(&row);
}

// Visits everything below the row, parents before children, but not the row itself; ToggleMark
// handles that one first.
void ForSubTree(TreeRow& row, const std::function<void(TreeRow&)>& act) {
  for (const std::unique_ptr<TreeRow>& child : row.children) {
    act(*child);
    ForSubTree(*child, act);
  }
}

// Distinct colours, so a person and a pixel test tell the pictures apart.
constexpr unsigned char kImageColours[kTreeImageCount][3] = {
    {0x20, 0x60, 0xC0}, {0x20, 0xA0, 0x40}, {0xE0, 0x90, 0x10}, {0x30, 0x80, 0xE0},
    {0xD0, 0x20, 0x20}, {0xFF, 0xFF, 0xFF}, {0x80, 0x40, 0xA0}};

}  // namespace

// Number and type swap places: the second argument lands in fields[2] and the third in fields[1].
// Both are strings, so the compiler does not notice a mix-up.
RowData MakeRowData(std::string id, std::string number, std::string type, std::string load_id, std::string program,
                    std::string device, std::string device_serial, std::string instrument_id,
                    std::string instrument_name, std::string date) {
  return RowData{{std::move(id), std::move(type), std::move(number), std::move(load_id), std::move(program),
                  std::move(device), std::move(device_serial), std::move(instrument_id), std::move(instrument_name),
                  std::move(date)}};
}

void AddTreeImages(wxImageList& images) {
  for (const auto& colour : kImageColours) {
    wxBitmap bitmap(kTreeImageWidth, kTreeImageHeight, 24);
    {
      // The inner block ends the device context before the bitmap goes to the list, since a bitmap
      // should not be used elsewhere while selected into one.
      wxMemoryDC dc(bitmap);
      dc.SetBackground(*wxWHITE_BRUSH);
      dc.Clear();
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(wxColour(colour[0], colour[1], colour[2])));
      dc.DrawRectangle(4, 2, kTreeImageWidth - 8, kTreeImageHeight - 4);
    }
    images.Add(bitmap);
  }
}

CTreeRowsModel::CTreeRowsModel() = default;
CTreeRowsModel::~CTreeRowsModel() = default;

wxObjectDataPtr<CTreeRowsModel> MakeTreeRowsModel() {
  // A new model starts with a reference count of one, which wxObjectDataPtr takes over without
  // raising it.
  return wxObjectDataPtr<CTreeRowsModel>(std::make_unique<CTreeRowsModel>().release());
}

TreeRow* CTreeRowsModel::Add(TreeRow* parent, std::array<std::string, 2> texts, std::array<int, 2> images,
                             RowData data) {
  auto row = std::make_unique<TreeRow>();
  row->texts = std::move(texts);
  row->images = images;
  row->data = std::move(data);
  row->parent = parent;
  TreeRow* added = row.get();
  // The first set below a charge takes the Cleared path; a second set finds a child already there
  // and is announced by ItemAdded.
  if (parent == nullptr || !parent->children.empty()) {
    (parent ? parent->children : rows_).push_back(std::move(row));
    ItemAdded(parent ? ItemOf(parent) : wxDataViewItem(), ItemOf(added));
    return added;
  }
  // The control takes no child below a row it knows as a leaf: it reads
  // the rows anew instead (the caller expands what it wants shown).
  parent->children.push_back(std::move(row));
  Cleared();
  return added;
}

std::vector<std::unique_ptr<TreeRow>>& CTreeRowsModel::SiblingsOf(TreeRow* row) {
  return row->parent ? row->parent->children : rows_;
}

void CTreeRowsModel::Remove(TreeRow* row) {
  std::vector<std::unique_ptr<TreeRow>>& siblings = SiblingsOf(row);
  const auto found = std::find_if(siblings.begin(), siblings.end(),
                                  [row](const std::unique_ptr<TreeRow>& sibling) { return sibling.get() == row; });
  if (found == siblings.end()) return;
  // The control lets go of the item before it is freed.
  std::unique_ptr<TreeRow> removed = std::move(*found);
  // The row is out of the list before the control is told, so a control that asks back sees the
  // new state.
  siblings.erase(found);
  ItemDeleted(removed->parent ? ItemOf(removed->parent) : wxDataViewItem(), ItemOf(removed.get()));
}

void CTreeRowsModel::Clear() {
  rows_.clear();
  Cleared();
}

void CTreeRowsModel::Changed(TreeRow* row) { ItemChanged(ItemOf(row)); }

void CTreeRowsModel::GetValue(wxVariant& value, const wxDataViewItem& item, unsigned int column) const {
  const TreeRow* row = RowOf(item);
  // Leaves the value untouched for the invisible root and for columns beyond the two.
  if (row == nullptr || column > 1) return;
  wxIcon icon;
  // A picture number of -1, one past the list, or a missing list gives a text without a picture.
  if (images_ != nullptr && row->images[column] >= 0 && row->images[column] < images_->GetImageCount())
    icon = images_->GetIcon(row->images[column]);
  value << wxDataViewIconText(wxString::FromUTF8(row->texts[column]), icon);
}

wxDataViewItem CTreeRowsModel::GetParent(const wxDataViewItem& item) const {
  const TreeRow* row = RowOf(item);
  return row && row->parent ? ItemOf(row->parent) : wxDataViewItem();
}

bool CTreeRowsModel::IsContainer(const wxDataViewItem& item) const {
  const TreeRow* row = RowOf(item);
  // The null item is the invisible root, which must count as a container for the top-level rows to
  // appear.
  return row == nullptr ? true : !row->children.empty();
}

unsigned int CTreeRowsModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const {
  const TreeRow* row = RowOf(item);
  const std::vector<std::unique_ptr<TreeRow>>& list = row ? row->children : rows_;
  for (const std::unique_ptr<TreeRow>& child : list) children.Add(ItemOf(child.get()));
  return static_cast<unsigned int>(list.size());
}

bool IsMarked(const TreeRow& row) { return row.images[0] == kImageMarked; }

void ToggleMark(CTreeRowsModel& model, TreeRow& row) {
  if (row.parent == nullptr) return;
  // The clicked row alone decides the direction; the rows below follow it whatever their own state
  // was.
  if (IsMarked(row)) {
    UnmarkOne(model, row);
    ForSubTree(row, [&model](TreeRow& below) { UnmarkOne(model, below); });
    return;
  }
  MarkOne(model, row);
  ForSubTree(row, [&model](TreeRow& below) { MarkOne(model, below); });
  // Climbs one level at most. An instrument in a set below a charge marks the set; a set directly
  // below the charge marks nothing above it.
  if (row.parent->parent != nullptr) MarkOne(model, *row.parent);
}

}  // namespace kelo::assign
