// The internet engine: exchanges configurations, clearing data and installer
// packages with the maker's online service. Every call blocks until the
// exchange is over and reports its progress through
// _IEngineInternetEvents::OnProgress, whose answer can cancel it.
#pragma once

#include "platform/contracts/engine_interfaces.h"

namespace kelo::engines {

// clang-format off
inline constexpr IID DIID__IEngineInternetEvents   = {0x727D9E39, 0xCA19, 0x4CEE, {0xB7, 0x92, 0x70, 0x22, 0x26, 0x2A, 0x90, 0x2A}};
// clang-format on

enum InternetUpDownLoadTypes_t : LONG { iudtNone = 0, iudtConfig = 1, iudtClearing = 2, iudtMsi = 4 };
// Bits.
enum InternetUpDownLoadModes_t : LONG { iudmNone = 0, iudmSwap = 1, iudmOverdrive = 2 };
enum InternetProgressTypes_t : LONG { iuptConnect = 0, iuptUpload = 1, iuptDownload = 2 };
enum InternetUpDownLoadParameterTypes_t : LONG {
  iudptNone = 0,
  iudptVersion = 2,
  iudptLanguage = 3,
  iudptOem = 4,
  iudptReference = 5,
};
enum InternetEvents_t : DISPID { DISPID_INTERNET_ENGINE_EVENT_ON_PROGRESS = 1 };

enum eDispIdEngineInternet : DISPID {
  DISPID_ENGINE_INTERNET_SET_REGISTRY = 20,
  DISPID_ENGINE_INTERNET_UPLOAD = 30,
  DISPID_ENGINE_INTERNET_DOWNLOAD = 31,
};

// The value of OnProgress that ends a phase.
inline constexpr ULONG kProgressEnd = 0xFFFFFFFF;

struct IEngineInternet : IEngine {
  KELO_IID(0xCC47FC06, 0x915A, 0x4739, 0xB2, 0xDE, 0xB4, 0xF5, 0x5B, 0xC6, 0x01, 0xC0);
  using Base = IEngine;

  // A text sets the registry base of every later settings read; E_FAIL otherwise.
  virtual HRESULT SetRegistry(VARIANT Registry) = 0;
  // Posts Upload as a multipart form and delivers the answer into Download
  // by the type the caller gives; E_FAIL with the error text in Result.
  virtual HRESULT Upload(LONG Type, LONG Mode, VARIANT Parameters, VARIANT Upload, VARIANT* Download,
                         VARIANT* Result) = 0;
  // Fetches the answer into Download (a text, a byte array or a stream).
  virtual HRESULT Download(LONG Type, LONG Mode, VARIANT Parameters, VARIANT* Download, VARIANT* Result) = 0;
};

inline constexpr const IID& IID_IEngineInternet = IEngineInternet::kIid;

}  // namespace kelo::engines
