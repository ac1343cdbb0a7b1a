// CComGuiProtocolView: the protocol view control. It lists the entries of
// an audit-trail file (who did what to which object, and when) in a
// six-column report list that holds no texts of its own: a row's texts are
// read from the trail when the list draws it (CProtocolRows).
//
// The column widths are one table for every protocol view of the process;
// they only grow. The list exists from CreateControlWindow until its
// parent destroys it and holds a reference to the control while it lives.
// GUI thread only.
#pragma once

#include <memory>

#include "platform/corelib/system/managed_object.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/ui/view_control.h"
#include "store/kelo_store_protocols.h"
#include "views/common/stock_properties.h"
#include "views/protocol/protocol_rows.h"
#include "views/protocol/protocol_view_interface.h"

class wxListCtrl;

namespace kelo::views::protocol {

class CComGuiProtocolView
    : public ComObject<kelo::com::DispatchImpl<CComGuiProtocolView, CStockBasics<IGuiProtocolView>>, IViewControlWindow,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComGuiProtocolView>> DispatchMembers();
  // The string ids of the captions, in column order.
  static constexpr UINT kCaptionIds[kColumnCount] = {1000, 1001, 1005, 1002, 1004, 1003};

  CComGuiProtocolView();
  ~CComGuiProtocolView() override;

  // IViewControlWindow.
  HRESULT CreateControlWindow(wxWindow* parent, int id, wxWindow** window) override;
  wxWindow* GetControlWindow() override;

  // IGuiProtocolView.
  HRESULT SetStorage(IDispatch* storage) override;
  HRESULT GetFocusedItem(VARIANT* item) override;
  HRESULT Refresh() override;

  // For tests: the list while it lives.
  wxListCtrl* GetList() const;

 private:
  wxWindow* StockWindow() const override;
  class CProtocolList;

  void OnWindowGone();
  void OnDoubleClick();
  // The cell's text; widens the column (never narrower) to fit it.
  std::string CellOf(long row, long column);
  std::optional<EntryTexts> ReadEntry(unsigned row) const;

  kelo::com::ConnectionPoint events_{this, DIID__IGuiProtocolViewEvents};
  CProtocolList* list_ = nullptr;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProtocols> protocols_;
  CProtocolRows rows_{[this](unsigned row) { return ReadEntry(row); }};
};

}  // namespace kelo::views::protocol
