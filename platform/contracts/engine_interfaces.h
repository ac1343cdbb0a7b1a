// The engine contract: what every engine of the engine category implements
// (IEngine, the request event _IEngineEvents::OnRequest and the optional job
// interface IKeloCareTaker) and the engine host's own interface IEngines.
//
// An engine's own dual interface derives from IEngine, so its operations
// follow the seven of the contract.
#pragma once

#include "platform/contracts/component_categories.h"
#include "platform/contracts/engine_ids.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::engines {

// clang-format off
// The engine host's event interface.
inline constexpr IID DIID__IEnginesEvents = {0xA162F3F5, 0xFC29, 0x4FD5, {0xA7, 0xA9, 0xC9, 0x3B, 0xC4, 0x52, 0xE2, 0x4E}};

// The default source interface of every engine class.
inline constexpr IID DIID__IEngineEvents = {0x6B379FA2, 0x090D, 0x406F, {0xA5, 0xE9, 0x19, 0xC1, 0xDD, 0x53, 0x25, 0xCC}};
// clang-format on

// The ProgIDs by which the application core asks the host for its engines.
inline constexpr const char16_t* kProgIdEngineDevices = u"Quorvane.Kelo.Engine.Devices";
inline constexpr const char16_t* kProgIdEngineDatabase = u"Quorvane.Kelo.Engine.Database";
inline constexpr const char16_t* kProgIdEngineFileSystem = u"Quorvane.Kelo.Engine.FileSystem";
inline constexpr const char16_t* kProgIdEngineProtocol = u"Quorvane.Kelo.Engine.Protocol";
inline constexpr const char16_t* kProgIdEngineInternet = u"Quorvane.Kelo.Engine.Internet";
inline constexpr const char16_t* kProgIdEngineExport = u"Quorvane.Kelo.Engine.Export";
inline constexpr const char16_t* kProgIdEngineSecurity = u"Quorvane.Kelo.Engine.Security";
inline constexpr const char16_t* kProgIdEngineUser = u"Quorvane.Kelo.Engine.User";
inline constexpr const char16_t* kProgIdEngineDataStock = u"Quorvane.Kelo.Engine.DataStock";

// Every engine starts with the user default locale.
inline constexpr ULONG kDefaultEngineLocale = 0x0400;

// DISPIDs of the engine contract, shared by every engine's dual interface.
// An engine numbers its own members from 20 on, so these stay below that:
// a late-bound caller reaches the member it named, never the contract's.
enum eDispIdEngine : DISPID {
  DISPID_ENGINE_LOCALE_ID = DISPID_LOCALEID,
  DISPID_ENGINE_SET_NOTICE_OBJECT = 1,
  DISPID_ENGINE_BOOT_UP = 10,
  DISPID_ENGINE_SHUT_DOWN = 11,
  DISPID_ENGINE_MAINTENANCE = 12,
  DISPID_ENGINE_CHECK_UP = 13,
};

// OnRequest is fired with DISPID_UNKNOWN: that is what the frame's engine
// sinks bind it to.
enum eDispIdEngineEvents : DISPID { DISPID_ENGINE_EVENT_ON_REQUEST = DISPID_UNKNOWN };

// Type of IKeloCareTaker::Run.
enum eCareTakerJob : LONG { kCareTakerMaintenance = 1, kCareTakerCheckUp = 2 };

enum eDispIdEngines : DISPID {
  DISPID_ENGINES_LOCALE_ID = DISPID_LOCALEID,
  DISPID_ENGINES_SET_NOTICE_OBJECT = 1,
  DISPID_ENGINES_BOOT_UP = 10,
  DISPID_ENGINES_SHUT_DOWN = 11,
  DISPID_ENGINES_MAINTENANCE = 20,
  DISPID_ENGINES_GET_ENGINE = 30,
};
enum eDispIdEnginesEvents : DISPID { DISPID_ENGINES_EVENT_ON_REQUEST = 1 };

struct IEngine : IDispatch {
  KELO_IID(0x6A479D17, 0x3C2B, 0x444D, 0xAA, 0x36, 0xE7, 0x79, 0x0D, 0x5F, 0x13, 0xBB);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  // Called before BootUp, and with null after ShutDown; an engine may refuse
  // null with E_INVALIDARG and keep what it held.
  virtual HRESULT SetNoticeObject(IDispatch* NoticeObject) = 0;
  // A failure makes the host drop the engine.
  virtual HRESULT BootUp() = 0;
  virtual HRESULT ShutDown() = 0;
  // E_NOTIMPL when the engine has no such job.
  virtual HRESULT Maintenance() = 0;
  // Result receives VT_BOOL, VARIANT_TRUE when everything checked out.
  virtual HRESULT CheckUp(VARIANT* Result) = 0;
};

// Optional jobs of an engine, asked for before falling back to IEngine::CheckUp.
struct IKeloCareTaker : IUnknown {
  KELO_IID(0x51578BA6, 0xE2AB, 0x4E19, 0xAB, 0xB3, 0x56, 0x92, 0x6F, 0xF4, 0x3C, 0xB9);
  using Base = IUnknown;

  // Type VT_I4 kCareTakerMaintenance or kCareTakerCheckUp; Notice, when an
  // object, receives the job's notices; Result, when given, VT_BOOL.
  virtual HRESULT Run(VARIANT Type, VARIANT Argument, VARIANT Extra, VARIANT Notice, VARIANT* Result) = 0;
};

struct IEngines : IDispatch {
  KELO_IID(0x9D1E0246, 0xEE7A, 0x4964, 0xBC, 0x8D, 0x67, 0x36, 0x5B, 0xFC, 0xCE, 0xC7);
  using Base = IDispatch;

  virtual HRESULT put_LocaleID(ULONG LocaleID) = 0;
  virtual HRESULT get_LocaleID(ULONG* LocaleID) = 0;
  virtual HRESULT SetNoticeObject(IDispatch* NoticeObject) = 0;
  virtual HRESULT BootUp() = 0;
  virtual HRESULT ShutDown() = 0;
  virtual HRESULT Maintenance() = 0;
  // By class id (any spelling CLSIDFromString accepts) or by ProgID.
  virtual HRESULT GetEngine(BSTR ClassIdOrAppName, IDispatch** Engine) = 0;
};

inline constexpr const IID& IID_IEngine = IEngine::kIid;
inline constexpr const IID& IID_IKeloCareTaker = IKeloCareTaker::kIid;
inline constexpr const IID& IID_IEngines = IEngines::kIid;

}  // namespace kelo::engines
