// The face of the record list control: IGuiFileListView with its event
// interface. Slots follow the stock properties, each put before get, then
// the members in dispatch-id order. An item is a VT_BSTR with the full
// path of a file as the cache keeps it ("/" separated, case kept).
#pragma once

#include "platform/contracts/view_interfaces.h"

namespace kelo::views::file_list {

struct IGuiFileListView : IDispatch {
  KELO_IID(0x0226EA75, 0x18D0, 0x472F, 0x89, 0xEB, 0x4F, 0x09, 0x02, 0xBC, 0x45, 0x89);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_Enabled(VARIANT_BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(VARIANT_BOOL* Enabled) = 0;
  virtual HRESULT put_TabStop(VARIANT_BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(VARIANT_BOOL* TabStop) = 0;
  virtual HRESULT put_BorderVisible(VARIANT_BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(VARIANT_BOOL* Visible) = 0;
  virtual HRESULT get_Mode(ULONG* Mode) = 0;
  virtual HRESULT put_Mode(ULONG Mode) = 0;
  // FileType 0 record files, 1 PDF documents.
  virtual HRESULT SetFolder(BSTR Path, ULONG FileType, VARIANT Filter) = 0;
  virtual HRESULT GetFocusedItem(VARIANT* Item) = 0;
  virtual HRESULT GetSelectedItems(VARIANT* Items) = 0;
  virtual HRESULT GetSelectedCount(ULONG* Count) = 0;
  virtual HRESULT IsFocused(VARIANT_BOOL* Focused) = 0;
  virtual HRESULT Sort(ULONG Column) = 0;
  virtual HRESULT SelectAll() = 0;
  virtual HRESULT SetFilter(VARIANT Filter) = 0;
  virtual HRESULT GetValue(VARIANT Item, ULONG Column, VARIANT* Value) = 0;
  virtual HRESULT SetColors(VARIANT Colors) = 0;
  virtual HRESULT GetFilter(VARIANT* Filter) = 0;
};

inline constexpr IID DIID__IGuiFileListViewEvents = {
    0x15C746DF, 0xFC3D, 0x4BBB, {0x90, 0x1D, 0x39, 0x05, 0xF7, 0x82, 0x84, 0xA8}};

enum eDispIdFileListViewEvents : DISPID {
  DISPID_FILELIST_VIEW_EVENTS_ON_DBLCLK = 1,
  DISPID_FILELIST_VIEW_EVENTS_ON_RIGHTCLK = 2,
  DISPID_FILELIST_VIEW_EVENTS_ON_FILTER_SET = 3,
};

}  // namespace kelo::views::file_list
