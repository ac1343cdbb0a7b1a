// The face of the calendar view control that the calendar window uses; the
// control itself is a component of its own, not part of this program yet.
#pragma once

#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

struct IGuiCalendarView : IDispatch {
  KELO_IID(0x09E8E878, 0x447E, 0x4502, 0xB1, 0x03, 0x46, 0x40, 0xBA, 0x1A, 0x43, 0xFD);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_TabStop(BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(BOOL* TabStop) = 0;
  virtual HRESULT put_BorderVisible(BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(BOOL* Visible) = 0;
  // The data-stock engine as a dispatch VARIANT; empty detaches.
  virtual HRESULT SetStorage(VARIANT Storage) = 0;
};

inline constexpr IID DIID__IGuiCalendarViewEvents = {
    0xECCBE437, 0xC8FF, 0x4E9D, {0xAD, 0x71, 0xB6, 0x55, 0xCD, 0x92, 0x33, 0x53}};
// VARIANT: the record file of the entry as text.
inline constexpr DISPID DISPID_CALENDAR_VIEW_EVENTS_ON_DOUBLECLICK = 2;
