// Error information: the rich description of a failure that a component
// leaves for its caller on the calling thread.
#pragma once

#include <string_view>

#include "platform/com/com_ptr.h"
#include "platform/com/export.h"
#include "platform/oleaut/oleaut_types.h"

struct IErrorInfo : IUnknown {
  KELO_IID(0x1CF2B120, 0x547D, 0x101B, 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xC0, 0x9B);
  using Base = IUnknown;

  virtual HRESULT GetGUID(GUID* pGUID) = 0;
  virtual HRESULT GetSource(BSTR* pBstrSource) = 0;
  virtual HRESULT GetDescription(BSTR* pBstrDescription) = 0;
  virtual HRESULT GetHelpFile(BSTR* pBstrHelpFile) = 0;
  virtual HRESULT GetHelpContext(DWORD* pdwHelpContext) = 0;
};

struct ICreateErrorInfo : IUnknown {
  KELO_IID(0x22F03340, 0x547D, 0x101B, 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xC0, 0x9B);
  using Base = IUnknown;

  virtual HRESULT SetGUID(REFGUID rguid) = 0;
  virtual HRESULT SetSource(LPOLESTR szSource) = 0;
  virtual HRESULT SetDescription(LPOLESTR szDescription) = 0;
  virtual HRESULT SetHelpFile(LPOLESTR szHelpFile) = 0;
  virtual HRESULT SetHelpContext(DWORD dwHelpContext) = 0;
};

struct ISupportErrorInfo : IUnknown {
  KELO_IID(0xDF0B3D60, 0x548F, 0x101B, 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xC0, 0x9B);
  using Base = IUnknown;

  // S_OK when the interface leaves error information, S_FALSE otherwise.
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;
};

inline constexpr const IID& IID_IErrorInfo = IErrorInfo::kIid;
inline constexpr const IID& IID_ICreateErrorInfo = ICreateErrorInfo::kIid;
inline constexpr const IID& IID_ISupportErrorInfo = ISupportErrorInfo::kIid;

// A new, empty error object; fill it and hand its IErrorInfo to SetErrorInfo.
KELO_COM_API HRESULT CreateErrorInfo(ICreateErrorInfo** pperrinfo);
// Replaces the calling thread's error object (null clears it).
KELO_COM_API HRESULT SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
// Hands the calling thread's error object over and clears it; S_FALSE when there is none.
KELO_COM_API HRESULT GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);

namespace kelo::com {

// Leaves error information for a failure of `iid` and answers `hr`, so that
// an entry point can `return SetErrorText(E_INVALIDARG, IID_IFoo, source, text);`.
KELO_COM_API HRESULT SetErrorText(HRESULT hr, REFIID iid, std::u16string_view source,
                                  std::u16string_view description);

// InterfaceSupportsErrorInfo over a fixed list of interfaces.
template <class... Interfaces>
HRESULT SupportsErrorInfo(REFIID riid) {
  return ((riid == Interfaces::kIid) || ...) ? S_OK : S_FALSE;
}

}  // namespace kelo::com
