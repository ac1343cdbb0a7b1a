// The face of the protocol view control: IGuiProtocolView with its event
// interface. The frame creates the control by class id
// (platform/contracts/view_ids.h) and hosts it through platform/ui's
// IViewControlWindow. Slots follow the stock properties, each put before
// get, then the members in dispatch-id order.
#pragma once

#include "platform/contracts/view_interfaces.h"

namespace kelo::views::protocol {

struct IGuiProtocolView : IDispatch {
  KELO_IID(0xF031ED0C, 0x5766, 0x4A64, 0xB8, 0xE2, 0x6C, 0xA4, 0x91, 0x5B, 0x9A, 0x76);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_Enabled(BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(BOOL* Enabled) = 0;
  virtual HRESULT put_TabStop(BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(BOOL* TabStop) = 0;
  virtual HRESULT put_BorderVisible(BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(BOOL* Visible) = 0;
  // The audit-trail file shown; anything else shows an empty list.
  virtual HRESULT SetStorage(IDispatch* Storage) = 0;
  // The focused row as VT_UI4; E_FAIL when no row has the focus.
  virtual HRESULT GetFocusedItem(VARIANT* Item) = 0;
  // Reads the entries' texts again.
  virtual HRESULT Refresh() = 0;
};

inline constexpr IID DIID__IGuiProtocolViewEvents = {
    0x8141EF8B, 0x0769, 0x4C83, {0xBD, 0xA4, 0xFC, 0x0E, 0xDF, 0x80, 0xA4, 0xA6}};

enum eDispIdProtocolViewEvents : DISPID {
  DISPID_PROTOCOL_VIEW_EVENTS_ON_DBLCLK = 1,  // VARIANT Item: the focused row as VT_UI4
};

}  // namespace kelo::views::protocol
