// CWindowDocuments: the docked window of the main window that lists the
// open record documents, one line each (its title suffix) in the colour of
// the record's state. Selecting a line brings the record's window to the
// front; a double click or Enter finishes the record when it can be
// finished.
//
// The list holds the documents by plain pointer; each document leaves the
// list before it closes. GUI thread only.
#pragma once

#include <wx/panel.h>

#include <vector>

#include "frame/dialogs/record_list_document.h"

class wxListCtrl;
class wxListEvent;

namespace kelo::dialogs {

class CWindowDocuments : public wxPanel {
 public:
  static constexpr int kIdList = 4713;

  CWindowDocuments() = default;
  bool Create(wxWindow* parent, wxWindowID id);

  // Lists the document once, at the end (an earlier line of it goes).
  void AddDocument(IRecordListDocument* document, bool refresh = true);
  void RemoveDocument(IRecordListDocument* document, bool refresh = true);
  // The document of a line, none past the end.
  IRecordListDocument* GetDocument(int index) const;
  int GetDocumentCount() const { return static_cast<int>(documents_.size()); }

  wxListCtrl* GetList() const { return list_; }
  // The widest line so far, for every documents window of the program.
  static int GetColumnWidth();

 private:
  friend class CDocumentsList;
  wxString LineText(long item);
  void OnSelected(wxListEvent& event);
  void OnActivated(wxListEvent& event);
  void ShowCount();

  wxListCtrl* list_ = nullptr;
  std::vector<IRecordListDocument*> documents_;
};

}  // namespace kelo::dialogs
