// The faces of the record list's column and sorting option pages. Both
// have the same slots: the stock properties, each put before get, then
// SetFileSpecification (binds the page to one folder's cache) and Commit
// (writes the user's choices into its column catalogue).
#pragma once

#include "platform/contracts/view_interfaces.h"

namespace kelo::views::file_list {

struct IGuiFileListOptionPage : IDispatch {
  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_Enabled(VARIANT_BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(VARIANT_BOOL* Enabled) = 0;
  virtual HRESULT put_TabStop(VARIANT_BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(VARIANT_BOOL* TabStop) = 0;
  virtual HRESULT put_BorderVisible(VARIANT_BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(VARIANT_BOOL* Visible) = 0;
  virtual HRESULT put_Valid(VARIANT_BOOL Valid) = 0;
  virtual HRESULT get_Valid(VARIANT_BOOL* Valid) = 0;
  // FileType 0 record files, 1 PDF documents; Column is not used.
  virtual HRESULT SetFolder(BSTR Path, ULONG FileType, VARIANT Column) = 0;
  virtual HRESULT Commit() = 0;
};

struct IGuiFileListColumns : IGuiFileListOptionPage {
  KELO_IID(0xCA4AE796, 0xAF6A, 0x4C15, 0x8E, 0x0D, 0xF1, 0xEE, 0x59, 0xAA, 0xDC, 0x80);
  using Base = IDispatch;
};

struct IGuiFileListSorting : IGuiFileListOptionPage {
  KELO_IID(0xD0064AB7, 0xBBFE, 0x435E, 0x9C, 0x43, 0xBF, 0x3C, 0xA9, 0x9C, 0x3E, 0x9F);
  using Base = IDispatch;
};

inline constexpr IID DIID__IGuiFileListColumnsEvents = {
    0x54BB80A8, 0x7A84, 0x4A29, {0xAD, 0x46, 0xA6, 0x3B, 0x44, 0xB4, 0x6B, 0x7B}};
inline constexpr IID DIID__IGuiFileListSortingEvents = {
    0x0E25C41F, 0xB931, 0x4091, {0x9E, 0x06, 0x1D, 0xDB, 0xB8, 0x83, 0x56, 0x1D}};

// The filter page: the stock properties as above, then SetFileSpecification
// (Row is not used), GetFilter (the WHERE text in the stored form) and
// SetFilter (shows the conditions of a text it recognises).
struct IGuiFileListFilter : IDispatch {
  KELO_IID(0x889DD966, 0xECCA, 0x439C, 0xAE, 0xBC, 0x84, 0x63, 0xC3, 0xA1, 0x90, 0xE3);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT put_Enabled(VARIANT_BOOL Enabled) = 0;
  virtual HRESULT get_Enabled(VARIANT_BOOL* Enabled) = 0;
  virtual HRESULT put_TabStop(VARIANT_BOOL TabStop) = 0;
  virtual HRESULT get_TabStop(VARIANT_BOOL* TabStop) = 0;
  virtual HRESULT put_BorderVisible(VARIANT_BOOL Visible) = 0;
  virtual HRESULT get_BorderVisible(VARIANT_BOOL* Visible) = 0;
  virtual HRESULT put_Valid(VARIANT_BOOL Valid) = 0;
  virtual HRESULT get_Valid(VARIANT_BOOL* Valid) = 0;
  virtual HRESULT SetFolder(BSTR Path, ULONG FileType, VARIANT Row) = 0;
  virtual HRESULT GetFilter(VARIANT* Filter) = 0;
  virtual HRESULT SetFilter(VARIANT Filter) = 0;
};

inline constexpr IID DIID__IGuiFileListFilterEvents = {
    0x0CE17A3F, 0x2CDB, 0x422F, {0x8D, 0x93, 0xBE, 0x2C, 0x4B, 0x20, 0x12, 0x1D}};

}  // namespace kelo::views::file_list
