// CComGuiReportView: the report view control. It shows the text of one
// stream of a storage (a record's raw data or log) in a read-only
// fixed-pitch text box and follows the stream while it grows: each change
// notification shows only what was appended since.
//
// The text box exists from CreateControlWindow until its parent destroys
// it and holds a reference to the control while it lives; without it
// SetStorage answers E_FAIL. The control works on the GUI thread; the
// storages' notifications reach it there (CAdviseMap).
#pragma once

#include <memory>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"
#include "views/common/advise_map.h"
#include "views/common/stock_properties.h"
#include "views/report/report_lines.h"
#include "views/report/report_text_decoder.h"
#include "views/report/report_view_interface.h"

class wxTextCtrl;

namespace kelo::views::report {

class CComGuiReportView : public ComObject<kelo::com::DispatchImpl<CComGuiReportView, CStockBasics<IGuiReportView>>,
                                           IViewControlWindow, kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiReportView>> DispatchMembers();
  static constexpr ULONG kModeFollowStorage = 1;
  // Property 4 of the report storage: 1 shows the newest line first.
  static constexpr ULONG kLineOrder = 4;
  static constexpr ULONG kNewestFirst = 1;
  // Characters read at a time; the stream holds wide characters.
  static constexpr ULONG kPieceSize = 4096;

  CComGuiReportView();
  ~CComGuiReportView() override;

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  // IGuiReportView.
  HRESULT SetStorage(IDispatch* storage) override;
  HRESULT SetMode(ULONG mode) override;
  HRESULT GetMode(ULONG* mode) override;
  HRESULT SetEntry(BSTR entry) override;

  // For tests: the text box while it lives.
  wxTextCtrl* GetTextBox() const;

 private:
  wxWindow* StockWindow() const override;
  class CTextBox;
  class CBoxLines;

  void OnWindowGone();
  void OnChanged(CAdviseMap::Kind kind, LONG type);
  // Shows what the stream holds beyond what is shown; never empties.
  void Load();

  kelo::com::ConnectionPoint events_{this, DIID__IGuiReportViewEvents};
  CTextBox* box_ = nullptr;
  std::unique_ptr<CBoxLines> box_lines_;
  std::unique_ptr<CReportLines> lines_;
  kelo::corelib::CKeloStorage storage_;
  kelo::corelib::CKeloStream stream_;  // a clone: its position marks what is shown
  CReportTextDecoder decoder_;
  CAdviseMap advice_{[this](CAdviseMap::Kind kind, LONG type, IDispatch*, IDispatch*) { OnChanged(kind, type); }};
  ULONG mode_ = 0;
  CComBSTR entry_;
};

}  // namespace kelo::views::report
