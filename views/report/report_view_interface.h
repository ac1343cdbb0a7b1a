// The face of the report view control: IGuiReportView. The frame creates
// the control by class id (platform/contracts/view_ids.h) and hosts it through
// platform/ui's IViewControlWindow. Slots follow the stock properties, each
// put before get, then the members in dispatch-id order.
#pragma once

#include "platform/contracts/view_interfaces.h"

namespace kelo::views::report {

struct IGuiReportView : IDispatch {
  KELO_IID(0x165F44F3, 0x4B06, 0x40A2, 0xA3, 0x9C, 0x14, 0x4F, 0x9E, 0x5C, 0x41, 0xB4);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_Enabled(BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(BOOL* Enabled) = 0;
  virtual HRESULT put_TabStop(BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(BOOL* TabStop) = 0;
  virtual HRESULT put_BorderVisible(BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(BOOL* Visible) = 0;
  // The report storage shown: its stream of its own name, in the order its
  // property 4 gives (1: newest line first). None empties the view.
  virtual HRESULT SetStorage(IDispatch* Storage) = 0;
  // Bit 0: follow the storage too, for a stream that is not there yet.
  // Takes effect at the next SetStorage.
  virtual HRESULT SetMode(ULONG Mode) = 0;
  virtual HRESULT GetMode(ULONG* Mode) = 0;
  virtual HRESULT SetEntry(BSTR Entry) = 0;
};

// The control fires no events.
inline constexpr IID DIID__IGuiReportViewEvents = {
    0x3C69E2C4, 0xAA16, 0x498B, {0x94, 0x42, 0x44, 0x2A, 0x15, 0x01, 0x09, 0xE6}};

}  // namespace kelo::views::report
