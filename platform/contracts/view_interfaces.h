// The faces of the view controls that the frame's windows, dialogs and
// pages host: the device view, the message view and the property view, with
// their event interfaces. Each control is a component created by class id
// (platform/contracts/view_ids.h) that also answers the hosting interface of
// platform/ui (IViewControlWindow). The slots follow the stock properties
// of a control, each put before get, then the members in dispatch-id order.
#pragma once

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::views {

using OLE_COLOR = ULONG;

// Dispatch ids of the stock properties every control answers.
enum eDispIdStockProperties : DISPID {
  DISPID_STOCK_BACKCOLOR = -501,
  DISPID_STOCK_FORECOLOR = -513,
  DISPID_STOCK_ENABLED = -514,
  DISPID_STOCK_HWND = -515,
  DISPID_STOCK_TABSTOP = -516,
  DISPID_STOCK_CAPTION = -518,
  DISPID_STOCK_BORDERVISIBLE = -519,
  DISPID_STOCK_VALID = -524,
  DISPID_STOCK_LOCALEID = -705,
};

// ---- device view --------------------------------------------------------

// The operations the selected devices allow (GetPossibleOperations).
enum GuiDeviceViewOperations_t : ULONG {
  gdvoConnect = 1,
  gdvoDisconnect = 2,
  gdvoDelete = 4,
};

// The columns Sort sorts by.
enum GuiDeviceViewSorting_t : ULONG {
  gdvsDeviceName = 1,
  gdvsCompany = 2,
  gdvsType = 3,
  gdvsState = 4,
  gdvsLocation = 5,
};

struct IGuiDeviceView : IDispatch {
  KELO_IID(0x21D58DA2, 0x5EBD, 0x4884, 0xB0, 0x8C, 0x24, 0xEB, 0x0F, 0x3C, 0xE2, 0x94);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_BackColor(OLE_COLOR Color) = 0;
  virtual HRESULT get_BackColor(OLE_COLOR* Color) = 0;
  virtual HRESULT put_Enabled(BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(BOOL* Enabled) = 0;
  virtual HRESULT put_TabStop(BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(BOOL* TabStop) = 0;
  virtual HRESULT put_Caption(BSTR Caption) = 0;
  virtual HRESULT get_Caption(BSTR* Caption) = 0;
  virtual HRESULT put_BorderVisible(BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(BOOL* Visible) = 0;
  // 0 report, 1 icons.
  virtual HRESULT get_Mode(ULONG* Mode) = 0;
  virtual HRESULT put_Mode(ULONG Mode) = 0;
  // The device database shown; none detaches.
  virtual HRESULT SetStorage(IDispatch* Storage) = 0;
  virtual HRESULT Refresh() = 0;
  // The device storage of the focused row; E_FAIL when no row has the focus.
  virtual HRESULT GetFocusedItem(VARIANT* Item) = 0;
  // A VT_ARRAY of VT_VARIANT, one device storage per selected row;
  // E_FAIL when no row is selected.
  virtual HRESULT GetSelectedItems(VARIANT* Items) = 0;
  virtual HRESULT GetSelectedCount(ULONG* Count) = 0;
  virtual HRESULT IsFocused(BOOL* Focused) = 0;
  // GuiDeviceViewOperations_t bits of all selected rows.
  virtual HRESULT GetPossibleOperations(ULONG* PossibleOperations) = 0;
  virtual HRESULT Sort(ULONG Sorting) = 0;
  virtual HRESULT SelectAll() = 0;
};

struct IGuiDeviceView2 : IGuiDeviceView {
  KELO_IID(0xFD5692C7, 0x24B4, 0x4E86, 0x80, 0x82, 0xD6, 0x37, 0x4C, 0xD0, 0x02, 0xAA);
  using Base = IGuiDeviceView;

  // A VT_BSTR registry path; anything else is refused.
  virtual HRESULT SetRegistry(VARIANT Registry) = 0;
};

inline constexpr IID DIID__IGuiDeviceViewEvents = {
    0x991B0C0F, 0x9F4A, 0x456F, {0xB7, 0x03, 0xB3, 0x01, 0xF8, 0x39, 0xAD, 0xD6}};

enum eDispIdGuiDeviceViewEvents : DISPID {
  DISPID_DEVICE_VIEW_ON_DBLCLICK = 1,    // VARIANT Item
  DISPID_DEVICE_VIEW_ON_RIGHTCLICK = 2,  // VARIANT Item (VT_EMPTY without a focused row)
  DISPID_DEVICE_VIEW_ON_INSERT = 3,      // never fired
  DISPID_DEVICE_VIEW_ON_DELETE = 4,      // never fired
  DISPID_DEVICE_VIEW_ON_ALARM = 5,       // VT_I4 count of devices with an alarm
};

// ---- message view -------------------------------------------------------

// The message view is a write-only text sink: texts written through its
// IStream (each with its terminating zero) are appended as lines, and
// IStream::SetSize empties it.
struct IGuiMessageView : IDispatch {
  KELO_IID(0x55CCC039, 0xDFCE, 0x4783, 0x8E, 0x30, 0x04, 0x14, 0x4A, 0xB3, 0x5D, 0xA3);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_BackColor(OLE_COLOR Color) = 0;
  virtual HRESULT get_BackColor(OLE_COLOR* Color) = 0;
  virtual HRESULT put_ForeColor(OLE_COLOR Color) = 0;
  virtual HRESULT get_ForeColor(OLE_COLOR* Color) = 0;
  virtual HRESULT put_Enabled(BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(BOOL* Enabled) = 0;
  virtual HRESULT get_Window(LONG* Window) = 0;
  virtual HRESULT put_TabStop(BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(BOOL* TabStop) = 0;
  virtual HRESULT put_Caption(BSTR Caption) = 0;
  virtual HRESULT get_Caption(BSTR* Caption) = 0;
  virtual HRESULT put_BorderVisible(BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(BOOL* Visible) = 0;
};

struct IGuiMessageView2 : IGuiMessageView {
  KELO_IID(0xDFF1F136, 0xC653, 0x4B85, 0x9D, 0x6A, 0x17, 0x75, 0x4D, 0x4C, 0xB7, 0x31);
  using Base = IGuiMessageView;

  // A VT_BSTR file into which the view also writes its lines (empty: none).
  virtual HRESULT SetLog(VARIANT Log) = 0;
};

// ---- property view ------------------------------------------------------

// Mode bits (SetMode): 0 editable.
enum KELO_PROPERTY_VIEW_MODE : ULONG {
  pvmListen = 1,
  pvmReadOnly = 2,
  pvmUserDefinedDisplay = 4,
  pvmLateWrite = 8,
};

struct IGuiPropertyView : IDispatch {
  KELO_IID(0xCBB52793, 0x39FA, 0x4D3D, 0xAD, 0x92, 0x5A, 0xFA, 0x8C, 0x98, 0x34, 0x68);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_BackColor(OLE_COLOR Color) = 0;
  virtual HRESULT get_BackColor(OLE_COLOR* Color) = 0;
  virtual HRESULT put_Enabled(BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(BOOL* Enabled) = 0;
  virtual HRESULT put_TabStop(BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(BOOL* TabStop) = 0;
  virtual HRESULT put_Caption(BSTR Caption) = 0;
  virtual HRESULT get_Caption(BSTR* Caption) = 0;
  virtual HRESULT put_BorderVisible(BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(BOOL* Visible) = 0;
  virtual HRESULT put_Valid(BOOL Valid) = 0;
  virtual HRESULT get_Valid(BOOL* Valid) = 0;
  // The storage shown and edited; none detaches.
  virtual HRESULT SetStorage(IDispatch* Storage) = 0;
  virtual HRESULT get_Expanded(VARIANT_BOOL* Expanded) = 0;
  virtual HRESULT put_Expanded(VARIANT_BOOL Expanded) = 0;
  virtual HRESULT SetMode(ULONG Mode) = 0;
  virtual HRESULT GetMode(ULONG* Mode) = 0;
  virtual HRESULT SetPropertyType(ULONG PropertyType) = 0;
  virtual HRESULT GetPropertyType(ULONG* PropertyType) = 0;
  virtual HRESULT StartTracking() = 0;
  virtual HRESULT StopTracking(VARIANT_BOOL Accept) = 0;
  // Valid is VARIANT_TRUE when every value is valid; invalid ones are
  // marked in MarkingColor.
  virtual HRESULT Validate(ULONG* MarkingColor, VARIANT_BOOL* Valid) = 0;
  // Writes the edited values into the storage.
  virtual HRESULT Commit() = 0;
  virtual HRESULT Revert() = 0;
  virtual HRESULT GetFocusedItem(VARIANT* Item) = 0;
  virtual HRESULT SetFocusedItem(VARIANT Item, VARIANT_BOOL Activated) = 0;
  virtual HRESULT Highlight(VARIANT Item, ULONG* MarkingColor) = 0;
  virtual HRESULT Expand(VARIANT Item, VARIANT_BOOL Expand) = 0;
};

struct IGuiPropertyView2 : IGuiPropertyView {
  KELO_IID(0x2ACDA66E, 0x3BBC, 0x49C0, 0xBC, 0x03, 0x4A, 0x1E, 0x81, 0x6B, 0xBD, 0x9B);
  using Base = IGuiPropertyView;

  virtual HRESULT SetAccessory(VARIANT Storage, VARIANT Property, VARIANT Flags) = 0;
  virtual HRESULT SetGui(ULONG Gui) = 0;
  virtual HRESULT GetGui(ULONG* Gui) = 0;
  virtual HRESULT SetNotifyMask(ULONG Mask) = 0;
  virtual HRESULT Persist(ULONG Flags) = 0;
  virtual HRESULT Refresh(ULONG Flags) = 0;
  virtual HRESULT SetRegistry(VARIANT Registry) = 0;
  virtual HRESULT IsDirty(VARIANT* Dirty) = 0;
  virtual HRESULT GetValue(VARIANT Storage, VARIANT Property, VARIANT Flags, VARIANT* Value) = 0;
  virtual HRESULT SetColor(ULONG Index, ULONG Color) = 0;
};

inline constexpr IID DIID__IGuiPropertyViewEvents = {
    0xEA43BDF6, 0x704E, 0x406F, {0xAF, 0xD5, 0x71, 0xB3, 0x31, 0xB8, 0x15, 0x94}};

enum eDispIdGuiPropertyViewEvents : DISPID {
  DISPID_PROPERTY_VIEW_ON_CHANGED = 1,  // VARIANT Type (VT_UI4), VARIANT Item (the row's property)
};

// The chart of a record as a picture for a printout, drawn without a
// window: in the settings of the stream (null: a default chart), with its
// legend, in black with line and marker patterns when monochrome, width by
// height pixels at the resolution (dots per inch). Pixels receives
// VT_ARRAY | VT_UI1: the rows top down, three bytes a pixel (red, green,
// blue). Any thread: where the process runs its GUI the drawing runs on
// the GUI thread, as the window draws; in a process without one (an export
// without a display) it is drawn on the calling thread without the toolkit.
struct IChartViewPicture : IUnknown {
  KELO_IID(0xAEAF38AB, 0xF1BA, 0x4D76, 0x9D, 0xA3, 0x0C, 0xED, 0xAE, 0x03, 0xA4, 0x30);
  using Base = IUnknown;

  virtual HRESULT DrawPicture(IDispatch* Record, IDispatch* Settings, LONG Width, LONG Height, LONG Resolution,
                              VARIANT_BOOL Monochrome, VARIANT* Pixels) = 0;
};

// The chart view's events: a right click on the chart.
inline constexpr IID DIID__IGuiChartViewEvents = {
    0x6D03EFB3, 0x2191, 0x432D, {0xB5, 0x86, 0x28, 0x68, 0x2F, 0x8B, 0x93, 0x98}};

enum eDispIdChartViewEvents : DISPID { DISPID_CHART_VIEW_EVENTS_ON_RIGHTCLK = 1 };

// Event types of OnChanged that the pages act on.
enum VIEWPROPERTYNOTIFYIDS : ULONG {
  pvniSelectionChanged = 7,
  pvniValueChanged = 12,
};

// ---- calendar view ------------------------------------------------------

// The calendar of the records' recordings and releases, fed by the
// data-stock engine. No operation or command is defined: SetOperation and
// Command answer S_OK once the control has its window, GetOperation 0.
struct IGuiCalendarView : IDispatch {
  KELO_IID(0x09E8E878, 0x447E, 0x4502, 0xB1, 0x03, 0x46, 0x40, 0xBA, 0x1A, 0x43, 0xFD);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_TabStop(BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(BOOL* TabStop) = 0;
  virtual HRESULT put_BorderVisible(BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(BOOL* Visible) = 0;
  // The data-stock engine as a dispatch VARIANT; anything else detaches
  // and answers E_FAIL.
  virtual HRESULT SetStorage(VARIANT Storage) = 0;
  virtual HRESULT SetOperation(ULONG Operation, BOOL OnOff) = 0;
  virtual HRESULT GetOperation(ULONG* Operation) = 0;
  virtual HRESULT Command(ULONG Operation) = 0;
};

inline constexpr IID DIID__IGuiCalendarViewEvents = {
    0xECCBE437, 0xC8FF, 0x4E9D, {0xAD, 0x71, 0xB6, 0x55, 0xCD, 0x92, 0x33, 0x53}};

enum CalendarViewDispatchIds_t : DISPID {
  DISPID_CALENDAR_VIEW_EVENTS_ON_RIGHTCLICK = 1,  // never fired
  DISPID_CALENDAR_VIEW_EVENTS_ON_DOUBLECLICK = 2,  // VT_BSTR: the entry's record file, as the row gave it
};

}  // namespace kelo::views
