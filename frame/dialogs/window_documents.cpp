/*
 * Shows a list of record documents that stores no text of its own: the control calls back for each
 * line's text and colour, and both are read from the document at that index in documents_.
 * AddDocument and RemoveDocument change that vector and ShowCount brings the control into step
 * with it. Measuring a line can raise the column width that all these windows share, which in turn
 * widens the column of the window that measured. Selecting or activating a line goes through the
 * same index lookup to reach the document.
 */
#include "frame/dialogs/window_documents.h"

#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <algorithm>

#include "kits/dialog_kit/dialog_texts.h"
#include "platform/ui/child_window.h"

namespace kelo::dialogs {
namespace {

// The extra room of a line beside its text.
constexpr int kLineMargin = 18;
// Only grows, and is shared by the instances, so a window created later starts with the width
// already reached.
int column_width = 0;  // the widest line of every documents window

}  // namespace

// The list asks the window for each line's text and colour.
class CDocumentsList : public wxListCtrl {
 public:
  CDocumentsList(CWindowDocuments* owner, wxWindow* parent)
      : wxListCtrl(parent, CWindowDocuments::kIdList, wxDefaultPosition, wxDefaultSize,
                   wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES),
        owner_(owner) {}

  wxString OnGetItemText(long item, long) const override { return owner_->LineText(item); }
  wxItemAttr* OnGetItemAttr(long item) const override {
    IRecordListDocument* document = owner_->GetDocument(static_cast<int>(item));
    if (!document) return nullptr;
    attribute_.SetTextColour(document->GetListColor());
    return &attribute_;
  }

 private:
  CWindowDocuments* owner_;
  // Mutable because the const callback fills it. The control gets a pointer to it, so it has to
  // outlive the call; one object serves every line in turn.
  mutable wxItemAttr attribute_;
};

bool CWindowDocuments::Create(wxWindow* parent, wxWindowID id) {
  if (!wxPanel::Create(parent, id)) return false;
  list_ = kelo::ui::MakeChildWindow<CDocumentsList>(this, this);
  list_->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, std::max(column_width, 50));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(list_, 1, wxEXPAND);
  SetSizer(sizer);
  list_->Bind(wxEVT_LIST_ITEM_SELECTED, &CWindowDocuments::OnSelected, this);
  // A double click and Enter both activate the focused line.
  list_->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CWindowDocuments::OnActivated, this);
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    list_->SetFocus();
    event.Skip();
  });
  return true;
}

int CWindowDocuments::GetColumnWidth() { return column_width; }

void CWindowDocuments::AddDocument(IRecordListDocument* document, bool refresh) {
  if (!document) return;
  std::erase(documents_, document);
  documents_.push_back(document);
  if (refresh) ShowCount();
}

void CWindowDocuments::RemoveDocument(IRecordListDocument* document, bool refresh) {
  std::erase(documents_, document);
  if (refresh) ShowCount();
}

void CWindowDocuments::ShowCount() {
  // Before Create there is no control, so only the vector changes.
  if (!list_) return;
  if (documents_.empty()) {
    list_->DeleteAllItems();
  } else {
    list_->SetItemCount(static_cast<long>(documents_.size()));
  }
  // Adding a listed document again moves it to the end and leaves the count as it was, so the
  // lines need an explicit repaint.
  list_->Refresh();
}

IRecordListDocument* CWindowDocuments::GetDocument(int index) const {
  if (index < 0 || index >= GetDocumentCount()) return nullptr;
  return documents_[static_cast<size_t>(index)];
}

wxString CWindowDocuments::LineText(long item) {
  IRecordListDocument* document = GetDocument(static_cast<int>(item));
  if (!document) return wxString();
  const wxString text = ToWx(document->GetTitleSuffix());
  wxClientDC dc(list_);
  dc.SetFont(list_->GetFont());
  // A text that measures 200 together with "MM" needs 218.
  const int width = dc.GetTextExtent(text + "MM").x + kLineMargin;
  if (width > column_width) {
    // Raised at once, so the following lines compare with the new value and the deferred call
    // reads the widest one.
    column_width = width;
    // The list is drawing; the column follows once it is done.
    CallAfter([this] {
      if (list_) list_->SetColumnWidth(0, column_width);
    });
  }
  return text;
}

void CWindowDocuments::OnSelected(wxListEvent& event) {
  if (IRecordListDocument* document = GetDocument(static_cast<int>(event.GetIndex()))) {
    document->ActivateFrame();
    // Activating the frame can take the focus away; with Control held it returns to the list.
    if (wxGetKeyState(WXK_CONTROL)) list_->SetFocus();
  }
}

void CWindowDocuments::OnActivated(wxListEvent&) {
  // Without a focused line GetNextItem returns -1, for which GetDocument gives null.
  IRecordListDocument* document = GetDocument(static_cast<int>(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED)));
  if (document && document->CanFinish()) document->FinishWithConfirmation();
}

}  // namespace kelo::dialogs
