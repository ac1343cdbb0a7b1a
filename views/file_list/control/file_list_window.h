// The record list's window: a virtual report list whose cells come from
// the control's cache reader, coloured by each row's colour class.
#pragma once

#include <wx/cursor.h>
#include <wx/listctrl.h>

#include <vector>

#include "platform/com/com_ptr.h"
#include "views/file_list/core/cache_reader.h"

namespace kelo::views::file_list {

class CComGuiFileListView;

class CFileListWindow : public wxListCtrl, public ListViewSink {
 public:
  // The window holds a reference to the control while it lives.
  CFileListWindow(wxWindow* parent, int id, CComGuiFileListView* control, bool border);
  ~CFileListWindow() override;

  // ListViewSink.
  void SetColumns(const std::vector<ListColumn>& columns) override;
  void SetItemCount(int count) override;
  void SetHeader(const std::vector<HeaderItem>& header) override;

  std::vector<int> ColumnWidths() const;
  // The row with the focus, -1 when none has it.
  long FocusedRow() const { return GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED); }
  const std::vector<HeaderItem>& header() const { return header_; }

 private:
  wxString OnGetItemText(long item, long column) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;
  // The header images are the heading's; rows show none.
  int OnGetItemImage(long) const override { return -1; }

  CComPtr<IUnknown> keep_;
  CComGuiFileListView* control_;
  std::vector<HeaderItem> header_;
  mutable wxItemAttr attr_;
  wxCursor busy_cursor_;
};

}  // namespace kelo::views::file_list
