// CViewProtocol: the audit trail in the protocol view control. The
// control is bound to the document's storage once per storage; printing is
// the printer's. An entry's details open in the audit entry dialog: by the
// command for a user who holds the audit trail's modify right (asked with
// a log-in), by a double click for anyone, where the dialog itself lets
// only such a user add a remark.
//
// GUI thread only.
#pragma once

#include <memory>

#include "frame/views/document.h"
#include "frame/views/hosted_control.h"
#include "frame/views/view_command_ids.h"
#include "views/protocol/protocol_view_interface.h"

namespace kelo::views {

inline constexpr int kIdProtocolView = 1036;

class CExportPrintout;

class CViewProtocol : public CView {
 public:
  // The print job of the audit trail, in portrait.
  std::unique_ptr<CExportPrintout> MakePrintout();
  CViewProtocol(wxWindow* parent, CDocument& document);
  ~CViewProtocol() override;
  void OnUpdate() override;
  // Saving as PDF writes the audit trail to a file the user chooses.
  bool OnCommand(UINT command) override;
  std::optional<bool> GetCommandState(UINT command) override;
  const CHostedControl& GetControl() const { return control_; }
  const CHostedControl* GetHostedControl() const override { return &control_; }
  // Shows the entry in the audit entry dialog (modal) and reads the list
  // again after OK.
  void ShowDetails(ULONG entry);

 private:
  bool GetFocusedEntry(ULONG* entry) const;

  CHostedControl control_;
  // The storage last bound, so that an update binds a new one only.
  IUnknown* bound_ = nullptr;
};

// CViewDatabase: the database document's empty form.
class CViewDatabase : public CView {
 public:
  using CView::CView;
};

}  // namespace kelo::views
