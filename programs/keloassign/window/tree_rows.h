// The rows of the client's trees (the assignment tree of charges with their
// instruments, the material lists): two columns, each a text with a picture
// of the tree images, and the ten texts of item data on every row. One
// model serves every tree; wx 3.2's tree list shows pictures in its first
// column only, the marking of instruments needs them in the second.
#pragma once

#include <wx/dataview.h>
#include <wx/imaglist.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kelo::assign {

// The ten texts of a row: id, type or template, number or counter id,
// load id, program, device, device serial, instrument id, instrument name,
// date.
struct RowData {
  std::array<std::string, 10> fields;
  const std::string& id() const { return fields[0]; }
};
// The constructor's order: id, number, type, then the rest in field order.
RowData MakeRowData(std::string id, std::string number, std::string type, std::string load_id, std::string program,
                    std::string device, std::string device_serial, std::string instrument_id,
                    std::string instrument_name, std::string date);

// Picture numbers of the tree images.
inline constexpr int kImageBranch = 2;
inline constexpr int kImageLeaf = 3;
inline constexpr int kImageMarked = 4;
inline constexpr int kImageEmpty = 5;
inline constexpr int kTreeImageCount = 7;
inline constexpr int kTreeImageWidth = 24;
inline constexpr int kTreeImageHeight = 16;

// Adds the seven 24 x 16 pictures to a list of that size, drawn: the
// product's artwork stands in their place once it exists.
void AddTreeImages(wxImageList& images);

struct TreeRow {
  std::array<std::string, 2> texts;
  std::array<int, 2> images = {-1, -1};
  RowData data;
  TreeRow* parent = nullptr;
  std::vector<std::unique_ptr<TreeRow>> children;
};

class CTreeRowsModel : public wxDataViewModel {
 public:
  CTreeRowsModel();
  // Public, so the maker holds the first reference in a std::unique_ptr
  // until it hands it to wxObjectDataPtr.
  ~CTreeRowsModel() override;

  // Null parent: a top-level row. The row lives until it is removed.
  TreeRow* Add(TreeRow* parent, std::array<std::string, 2> texts, std::array<int, 2> images, RowData data);
  // Removes the row with everything below it.
  void Remove(TreeRow* row);
  void Clear();
  bool Empty() const { return rows_.empty(); }
  const std::vector<std::unique_ptr<TreeRow>>& rows() const { return rows_; }
  // The row changed its texts or pictures.
  void Changed(TreeRow* row);

  static TreeRow* RowOf(const wxDataViewItem& item) { return static_cast<TreeRow*>(item.GetID()); }
  static wxDataViewItem ItemOf(const TreeRow* row) { return wxDataViewItem(const_cast<TreeRow*>(row)); }

  void SetImages(const wxImageList* images) { images_ = images; }

  unsigned int GetColumnCount() const override { return 2; }
  wxString GetColumnType(unsigned int) const override { return "wxDataViewIconText"; }
  void GetValue(wxVariant& value, const wxDataViewItem& item, unsigned int column) const override;
  bool SetValue(const wxVariant&, const wxDataViewItem&, unsigned int) override { return false; }
  wxDataViewItem GetParent(const wxDataViewItem& item) const override;
  bool IsContainer(const wxDataViewItem& item) const override;
  bool HasContainerColumns(const wxDataViewItem&) const override { return true; }
  unsigned int GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;

 private:
  std::vector<std::unique_ptr<TreeRow>>& SiblingsOf(TreeRow* row);

  std::vector<std::unique_ptr<TreeRow>> rows_;
  const wxImageList* images_ = nullptr;
};

wxObjectDataPtr<CTreeRowsModel> MakeTreeRowsModel();

// The marking of instruments in the assignment tree: a marked row shows
// its text in column 1 behind the marked picture. Marking a row marks its
// whole sub-tree and, two or more levels below a charge, its parent;
// unmarking unmarks the sub-tree only. Charges are never marked.
bool IsMarked(const TreeRow& row);
void ToggleMark(CTreeRowsModel& model, TreeRow& row);

}  // namespace kelo::assign
