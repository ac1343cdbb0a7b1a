/*
 * Creates record pages on demand as notebook tabs and routes menu commands and the focus to them.
 * The methods that add a page go through Add, which fills the page's pointer only on success;
 * elsewhere a null pointer means that the page is absent. SetRecord reaches just the pages present
 * at the call, so a page added later does not get the record from it.
 */
#include "frame/dialogs/property_sheet_record.h"

#include <memory>

#include "kits/dialog_kit/dialog_texts.h"
#include "frame/dialogs/property_page_record.h"

namespace kelo::dialogs {

using kelo::corelib::CKeloStorage;

CPropertySheetRecord::CPropertySheetRecord(wxWindow* view) : wxNotebook(view, wxID_ANY) {
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    if (!RunCommand(event.GetId())) event.Skip();
  });
  Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
    if (wxWindow* page = GetCurrentPage()) {
      page->SetFocus();
      return;
    }
    event.Skip();
  });
}

bool CPropertySheetRecord::Add(std::unique_ptr<CPropertyPageRecord> page, CPropertyPageRecord*& slot, bool activate) {
  if (slot != nullptr) return false;
  if (!page->Create(this)) {
    // A page whose window exists goes with the window.
    if (page->GetParent()) page.release()->Destroy();
    return false;
  }
  if (!AddPage(page.get(), ToWx(page->GetTitle()), activate)) {
    page.release()->Destroy();
    return false;
  }
  // The sheet window owns its pages from here on.
  slot = page.release();
  return true;
}

// Add wants a reference to a base class pointer, which chart_ cannot bind to, hence the local
// copy. When Add fails the copy is unchanged and chart_ gets its old value back.
bool CPropertySheetRecord::AddChartPage() {
  CPropertyPageRecord* slot = chart_;
  const bool added = Add(std::make_unique<CPropertyPageChart>(), slot, true);
  chart_ = static_cast<CPropertyPageChart*>(slot);
  return added;
}

bool CPropertySheetRecord::AddReportPage() { return Add(std::make_unique<CPropertyPageReport>(), report_, false); }

bool CPropertySheetRecord::AddLogPage() { return Add(std::make_unique<CPropertyPageLog>(), log_, false); }

void CPropertySheetRecord::SetRecord(const CKeloStorage& record) {
  for (CPropertyPageRecord* page : {static_cast<CPropertyPageRecord*>(chart_), report_, log_}) {
    if (page) page->SetRecord(record);
  }
}

bool CPropertySheetRecord::SaveChartSettings(const CKeloStorage& storage) {
  return chart_ && chart_->SaveChartSettings(storage);
}

IUnknown* CPropertySheetRecord::GetChartControl() const { return chart_ ? chart_->GetControl() : nullptr; }

bool CPropertySheetRecord::RunCommand(int command) {
  const int count = static_cast<int>(GetPageCount());
  if (command == ID_CMD_NEXT_PAGE || command == ID_CMD_PREVIOUS_PAGE) {
    if (count == 0) return true;
    // Going back is going count - 1 forward, which keeps the sum from turning negative: of three
    // pages, 0 goes to (0 + 2) % 3 = 2.
    const int step = command == ID_CMD_NEXT_PAGE ? 1 : count - 1;
    SetSelection((GetSelection() + step) % count);
    return true;
  }
  // Without a page both pointers are null and compare equal, so chart_ needs its own test.
  return GetCurrentPage() == chart_ && chart_ && chart_->RunCommand(command);
}

}  // namespace kelo::dialogs
