// CViewListFiles: a document window that lists the files of a folder in
// the file list view control: CViewRecords the record files of the list
// document's device (or of the folder the archive opened), CViewPdfList
// their PDF documents. The control scans and draws; the view tells it the
// folder and file type, opens what the user opens (double click, or the
// open command on the selection) and runs the list commands.
//
// GUI thread only.
#pragma once

#include <vector>

#include "frame/menus/dynamic_menu.h"
#include "frame/views/document.h"
#include "frame/views/hosted_control.h"
#include "frame/views/view_command_ids.h"
#include "views/file_list/control/file_list_view_interface.h"

namespace kelo::views {

inline constexpr int kIdFileList = 1022;

class CViewListFiles : public CView {
 public:
  CViewListFiles(wxWindow* parent, CDocument& document);

  void OnInitialUpdate() override;
  void OnUpdate() override { RefreshList(); }
  bool OnCommand(UINT command) override;
  std::optional<bool> GetCommandState(UINT command) override;

  // Shows the folder's files again, under the list's filter when the
  // folder is the one listed before; nothing without a control or a folder.
  virtual void RefreshList();
  CComPtr<kelo::views::file_list::IGuiFileListView> GetListControl() const { return list_.Query<kelo::views::file_list::IGuiFileListView>(); }
  const CHostedControl& GetControl() const { return list_; }
  const CHostedControl* GetHostedControl() const override { return &list_; }
  // The folder listed, empty for none.
  virtual CString GetFolder() const = 0;
  // 0 record files, 1 PDF documents.
  virtual ULONG GetFileType() const = 0;
  // The folder whose columns, sorting and filter the option dialogs edit;
  // empty when they do not open.
  virtual CString GetOptionsFolder() const { return GetFolder(); }
  virtual void OpenItem(const CString& path) = 0;
  // The paths of the selected items that are texts.
  std::vector<CString> GetSelectedPaths() const;
  // The filter of the save dialog ("text|*.ext||").
  virtual CString GetFileFilter() const = 0;
  // Copies the one selected file to a path the user chooses and says in
  // the message window whether it arrived whole; false when nothing was
  // copied (not one file selected, the dialog cancelled).
  bool SaveSelectedAs();
  // Copies the selected files into a folder the user chooses and says for
  // each in the message window whether it arrived (same size and time);
  // false when nothing was copied.
  bool CopySelectedToFolder();
  // The label of the one selected record again, for a user with the
  // reprint right, when label printing is available; false when nothing
  // was printed. The record file is only read.
  bool ReprintLabel();
  bool CanReprintLabel() const;
  // The list's context menu as its entries: the file list menu of record
  // files or of PDFs, without the commands that are off now.
  kelo::menus::Menu BuildContextMenu();
  // The column or sorting dialog over the options folder, the list shown
  // again after OK; false when none opened or it was cancelled.
  bool ChooseColumns();
  bool ChooseSorting();
  // The filter dialog, started from the list's filter; after OK the list
  // takes the chosen one. False when none opened or it was cancelled.
  bool ChooseFilter();

 private:
  void ShowContextMenu();
  void ApplyColors(kelo::views::file_list::IGuiFileListView* list) const;
  bool IsFocusInside() const;
  template <class Dialog>
  bool ChooseListOption();

  CHostedControl list_;
  CString listed_folder_;
};

class CViewRecords : public CViewListFiles {
 public:
  using CViewListFiles::CViewListFiles;
  CString GetFolder() const override;
  ULONG GetFileType() const override { return 0; }
  CString GetFileFilter() const override;
  // A record file opens as the document of its kind.
  void OpenItem(const CString& path) override;
};

class CViewPdfList : public CViewListFiles {
 public:
  using CViewListFiles::CViewListFiles;
  CString GetFolder() const override;
  ULONG GetFileType() const override { return 1; }
  CString GetFileFilter() const override;
  // A PDF opens in the desktop's program for it.
  void OpenItem(const CString& path) override;
};

// The records a routine test covers, below its form: the record files of
// the routine-test document's record folder.
class CViewRoutineTestRecords : public CViewListFiles {
 public:
  using CViewListFiles::CViewListFiles;
  CString GetFolder() const override;
  ULONG GetFileType() const override { return 0; }
  CString GetFileFilter() const override;
  void OnUpdate() override;
  void OpenItem(const CString& path) override;
  // The pane lists what the routine test covers; its options stay the
  // record list's own.
  CString GetOptionsFolder() const override { return CString(); }
  // Writes the listed records into the routine-test file's records table
  // (column captions, then one row per record), once: an existing table
  // stays as it is. False when there is nothing to write into.
  bool StoreRecordList();
};

}  // namespace kelo::views
