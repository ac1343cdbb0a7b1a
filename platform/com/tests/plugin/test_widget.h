// The classes of the test plug-in, as the test program sees them.
#pragma once

#include "platform/oleaut/dispatch.h"

// Widget: a dual interface with a connection point for _ITestWidgetEvents.
inline constexpr CLSID CLSID_TestWidget = {0xE8BCC7E6, 0x83B1, 0x4A96, {0xAA, 0xA1, 0xC4, 0xA9, 0x62, 0xAB, 0x96, 0xAD}};
// Gadget: a second class in another category.
inline constexpr CLSID CLSID_TestGadget = {0xBE305065, 0xBD3B, 0x47E1, {0x94, 0x09, 0x64, 0xAB, 0xE9, 0x81, 0x5B, 0x58}};
inline constexpr GUID LIBID_TestPlugin = {0xB1B21D5F, 0xF0E6, 0x4708, {0xB8, 0x0B, 0x7B, 0x7B, 0xDE, 0xE5, 0x5D, 0xE5}};
inline constexpr CATID CATID_TestWidgets = {0x8DB6321E, 0x0819, 0x4280, {0xAF, 0x42, 0xA3, 0x7C, 0xE6, 0xFE, 0x86, 0xA5}};
inline constexpr CATID CATID_TestGadgets = {0x454278F9, 0x340A, 0x4153, {0x85, 0xF2, 0x71, 0x9C, 0x41, 0x9E, 0xE8, 0x73}};
inline constexpr CATID CATID_KeloComponent = {0x104D8799, 0x1E6E, 0x4ADA, {0xAB, 0xB8, 0xD3, 0x41, 0x80, 0x8B, 0x43, 0x18}};
inline constexpr IID DIID__ITestWidgetEvents = {0x70251B56, 0xA472, 0x43AD, {0x92, 0x12, 0xFD, 0x68, 0x41, 0xD7, 0x21, 0x32}};

inline constexpr const char* kTestWidgetProgId = "Kelo.Test.Widget.1";
inline constexpr const char* kTestWidgetCurrentProgId = "Kelo.Test.Widget";

// DISPIDs of ITestWidget and of the event.
constexpr DISPID DISPID_TESTWIDGET_ADD = 1;
constexpr DISPID DISPID_TESTWIDGET_SCALE = 2;
constexpr DISPID DISPID_TESTWIDGET_PING = 3;
constexpr DISPID DISPID_TESTWIDGET_NAME = 4;
constexpr DISPID DISPID_TESTWIDGETEVENTS_ONPING = 1;

// String table of the plug-in.
constexpr UINT IDS_TESTWIDGET_NAME = 100;

struct ITestWidget : IDispatch {
  KELO_IID(0xD2B1D0C1, 0x4F36, 0x4E0C, 0x9B, 0x51, 0x6A, 0x2E, 0x8D, 0x0F, 0x3C, 0x11);
  using Base = IDispatch;

  // Sum = A + B.
  virtual HRESULT Add(LONG a, LONG b, LONG* sum) = 0;
  // Value (in, out) is multiplied by the scale.
  virtual HRESULT Scale(VARIANT* value) = 0;
  // Fires OnPing(Text, Answer) on every sink; Answer is VT_BYREF | VT_VARIANT
  // and what the sinks leave in it comes back as Reply.
  virtual HRESULT Ping(BSTR text, VARIANT* reply) = 0;
  // The module's name from its string table.
  virtual HRESULT get_Name(BSTR* name) = 0;
};

struct ITestGadget : IUnknown {
  KELO_IID(0xD2B1D0C1, 0x4F36, 0x4E0C, 0x9B, 0x51, 0x6A, 0x2E, 0x8D, 0x0F, 0x3C, 0x12);
  using Base = IUnknown;
  virtual LONG Answer() = 0;
};
