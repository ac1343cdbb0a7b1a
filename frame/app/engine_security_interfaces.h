// The security engine as the application core calls it: IEngineSecurity,
// its signing session ISecuritySession (which also offers the log-on proof
// IUserLogOn of contracts/user_interfaces.h) and its request event.
// Operations stand in the order of the engine's interface.
//
// These declarations serve until the security engine publishes its own
// contract header; then that header replaces this one.
#pragma once

#include "contracts/engine_interfaces.h"
#include "contracts/user_interfaces.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::app {

// clang-format off
inline constexpr IID DIID__IEngineSecurityEvents = {0x2735B605, 0xACEF, 0x4190, {0x8F, 0x5C, 0x5A, 0x61, 0xA8, 0x62, 0xD8, 0xBA}};
// clang-format on

enum eDispIdSecurityEngineEvents : DISPID { DISPID_SECURITY_ENGINE_EVENTS_ON_REQUEST_DATA = 1 };

}  // namespace kelo::app

// The signing context of one company and one signer.
struct ISecuritySession : IDispatch {
  KELO_IID(0xDBA9249A, 0xC533, 0x4437, 0xA2, 0x07, 0x38, 0x56, 0xA7, 0x43, 0x3A, 0x4D);
  using Base = IDispatch;

  virtual HRESULT GetCertificates(VARIANT* Certificates) = 0;
  virtual HRESULT Clearing(VARIANT Subject) = 0;
  virtual HRESULT Sign(VARIANT Subject, VARIANT* Signature) = 0;
  virtual HRESULT GetKeyBlockLength(ULONG* Length) = 0;
  virtual HRESULT GetName(BSTR* Name) = 0;
};

struct IEngineSecurity : IEngine {
  KELO_IID(0x4D1F6874, 0x14A0, 0x4422, 0x9D, 0x1F, 0x1E, 0x2A, 0xB3, 0x7F, 0xEA, 0xB1);
  using Base = IEngine;

  virtual HRESULT Validate(IDispatch* Storage, VARIANT Parent, VARIANT* Result, VARIANT* Hint) = 0;
  virtual HRESULT GetPossibleOperations(IDispatch* Storage, ULONG* Operations) = 0;
  virtual HRESULT CreateCertificate(VARIANT Parent, IDispatch* Child) = 0;
  virtual HRESULT DisplayCertificate(IDispatch* Storage, LONG Window) = 0;
  virtual HRESULT RenewCertificate(VARIANT Parent, IDispatch* Child) = 0;
  // The signing session of the user (null: of the company).
  virtual HRESULT GetSession(IDispatch* Company, IDispatch* User, IDispatch** Session) = 0;
  virtual HRESULT ChangePassword(IDispatch* CompanyOrUser) = 0;
  virtual HRESULT GetCertificateAttribute(VARIANT Base, ULONG Type, BSTR* Text) = 0;
  virtual HRESULT Pack(IDispatch* StorageOrStream, IDispatch* Stream, BSTR SessionId) = 0;
  virtual HRESULT Verify(IDispatch* StorageOrStream, IDispatch* Stream, BSTR SessionId) = 0;
};
