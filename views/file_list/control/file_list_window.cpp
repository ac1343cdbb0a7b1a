/*
 * Shows the record list without storing any row: while painting, wxWidgets asks for a cell's text
 * or a row's colour, and the answer comes from the control's current reader. Columns, row count
 * and headings come in through the ListViewSink calls, and columns must exist before SetHeader can
 * label them. Mouse and activation events go the other way, to the control, which is also told
 * when the window is destroyed.
 */
#include "views/file_list/control/file_list_window.h"

#include "views/file_list/control/file_list_view.h"
#include "views/file_list/control/header_images.h"
#include "views/file_list/core/record_columns.h"

namespace kelo::views::file_list {
namespace {

// Padding beside a heading's text when a column fits its label.
constexpr int kLabelPadding = 28;

// The lowest byte is red, then green, then blue: 0x00B000 gives (0, 176, 0), a green, and 0x0000FF
// gives (255, 0, 0), red.
wxColour FromColorRef(ULONG colour) { return wxColour(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

}  // namespace

// The border is a creation style, so the flag counts only here.
CFileListWindow::CFileListWindow(wxWindow* parent, int id, CComGuiFileListView* control, bool border)
    : wxListCtrl(parent, id, wxDefaultPosition, parent->GetClientSize(),
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | (border ? wxBORDER_SIMPLE : wxBORDER_NONE)),
      keep_(control->GetUnknown()),
      control_(control),
      busy_cursor_(wxCURSOR_ARROWWAIT) {
  // AssignImageList takes ownership of the list, hence the release().
  AssignImageList(MakeHeaderImages().release(), wxIMAGE_LIST_SMALL);
  // While the folder is scanned the pointer says so.
  Bind(wxEVT_SET_CURSOR, [this](wxSetCursorEvent& event) {
    // Skipping leaves the choice of pointer to the default handling.
    if (control_->IsScanning()) event.SetCursor(busy_cursor_);
    else event.Skip();
  });
  Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { control_->OnRowActivated(); });
  Bind(wxEVT_LIST_ITEM_RIGHT_CLICK, [this](wxListEvent&) { control_->OnRowRightClicked(); });
  Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) { control_->OnHeaderClicked(event.GetColumn()); });
  Bind(wxEVT_LIST_COL_RIGHT_CLICK, [this](wxListEvent&) { control_->OnHeaderRightClicked(); });
}

// keep_ is released only after this body has run, so the control still exists for the call.
CFileListWindow::~CFileListWindow() { control_->OnWindowGone(); }

void CFileListWindow::SetColumns(const std::vector<ListColumn>& columns) {
  ClearAll();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const ListColumn& column = columns[i];
    const wxString label = wxString::FromUTF8(column.label);
    // A width of -1 asks for a fit to the label: a text 50 pixels wide gets a column of 78.
    const int width = column.width == -1 ? GetTextExtent(label).GetWidth() + kLabelPadding : column.width;
    AppendColumn(label, column.type == display_type::kSpan ? wxLIST_FORMAT_RIGHT : wxLIST_FORMAT_LEFT, width);
  }
}

// The qualified name reaches the base class; without it the method would call itself. The repaint
// covers rows whose content changed while their number did not.
void CFileListWindow::SetItemCount(int count) {
  wxListCtrl::SetItemCount(count);
  Refresh();
}

void CFileListWindow::SetHeader(const std::vector<HeaderItem>& header) {
  header_ = header;
  // Stops at the shorter of the headings and the existing columns. The mask limits the change to
  // text and image, so width and alignment stay.
  for (std::size_t i = 0; i < header.size() && static_cast<int>(i) < GetColumnCount(); ++i) {
    wxListItem item;
    item.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_IMAGE);
    item.SetText(wxString::FromUTF8(header[i].text));
    // An image index outside the list falls back to image 1.
    item.SetImage(header[i].image >= 0 && header[i].image < kHeaderImageCount ? header[i].image : 1);
    SetColumn(static_cast<int>(i), item);
  }
}

std::vector<int> CFileListWindow::ColumnWidths() const {
  std::vector<int> widths;
  for (int i = 0; i < GetColumnCount(); ++i) widths.push_back(GetColumnWidth(i));
  return widths;
}

wxString CFileListWindow::OnGetItemText(long item, long column) const {
  CCacheReader* reader = control_->reader();
  return reader == nullptr ? wxString() : wxString::FromUTF8(reader->GetText(item, column));
}

// Null means default colours. The returned attribute is a member reused for the next row, and it
// stays the window's own.
wxItemAttr* CFileListWindow::OnGetItemAttr(long item) const {
  CCacheReader* reader = control_->reader();
  if (reader == nullptr || reader->GetList() == nullptr) return nullptr;
  // A damaged file's row is shown in the colour of a failed record.
  int colour_class = reader->GetList()->GetColorAt(item);
  if (colour_class == color_class::kDamaged) colour_class = color_class::kFailed;
  if (colour_class != color_class::kPassed && colour_class != color_class::kFailed) return nullptr;
  // Classes count from 1 and the colour array from 0: class 2 reads entry 1. The check above keeps
  // other classes from indexing past the two entries.
  attr_.SetTextColour(FromColorRef(control_->colour(colour_class - 1)));
  return &attr_;
}

}  // namespace kelo::views::file_list
