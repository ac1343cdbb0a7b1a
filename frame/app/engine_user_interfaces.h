// The user and security engines as the application core calls them: the
// user engine's IEngineUser and its session IUserSession, the security
// engine's IEngineSecurity, its signing session ISecuritySession with the
// log-on proof IUserLogOn, and its request event. Operations stand in the order of the engines' interfaces.
//
// These declarations serve until the engines publish their own contract
// header; then that header replaces this one.
#pragma once

#include "contracts/engine_interfaces.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::app {

// clang-format off
inline constexpr IID DIID__IEngineSecurityEvents = {0x2735B605, 0xACEF, 0x4190, {0x8F, 0x5C, 0x5A, 0x61, 0xA8, 0x62, 0xD8, 0xBA}};
// clang-format on

// Bits of IEngineUser::GetPossibleOperations.
inline constexpr ULONG kUserOperationCreate = 1;
inline constexpr ULONG kUserOperationDelete = 2;
inline constexpr ULONG kUserOperationClearing = 4;

enum eDispIdSecurityEngineEvents : DISPID { DISPID_SECURITY_ENGINE_EVENTS_ON_REQUEST_DATA = 1 };

}  // namespace kelo::app

// The session of a logged-in user (or of nobody): its rights word per
// permission object and right, the audit texts and the user's name.
struct IUserSession : IDispatch {
  KELO_IID(0xE17215DE, 0xC190, 0x42F6, 0xAC, 0x40, 0x4F, 0xD5, 0xD5, 0xCF, 0xCA, 0xB7);
  using Base = IDispatch;

  // Low 16 bits: the right is granted; high 16 bits: it is audited.
  virtual HRESULT Get(BSTR ObjectName, ULONG RightId, ULONG* Value) = 0;
  virtual HRESULT GetAuditNames(BSTR ObjectName, ULONG RightId, BSTR* Type, BSTR* Action) = 0;
  virtual HRESULT GetUserName(BSTR* UserName) = 0;
};

struct IEngineUser : IEngine {
  KELO_IID(0x6791357E, 0xF602, 0x452B, 0xAF, 0xC5, 0x6B, 0x8D, 0x42, 0x32, 0xD1, 0xF2);
  using Base = IEngine;

  virtual HRESULT Open(VARIANT Path) = 0;
  virtual HRESULT Close() = 0;
  virtual HRESULT GetRoot(IDispatch** Storage) = 0;
  virtual HRESULT GetCompany(IDispatch** Storage) = 0;
  virtual HRESULT GetUsers(IDispatch** Storage) = 0;
  virtual HRESULT GetGroups(IDispatch** Storage) = 0;
  virtual HRESULT GetAudits(IDispatch** Storage) = 0;
  virtual HRESULT GetSettings(IDispatch** Storage) = 0;
  // A null user: the session of nobody.
  virtual HRESULT GetSession(IDispatch* User, IDispatch** Session) = 0;
  virtual HRESULT CreateUser(IDispatch** Storage) = 0;
  virtual HRESULT CreateGroup(IDispatch** Storage) = 0;
  virtual HRESULT Validate(IDispatch* Storage, VARIANT* Result, VARIANT* Hint) = 0;
  virtual HRESULT Delete(IDispatch* Storage) = 0;
  // An array of VARIANTs holding the user storages; with an object name and
  // a right, only the users that hold the right.
  virtual HRESULT GetUserList(VARIANT* List, VARIANT ObjectName, VARIANT Right) = 0;
  virtual HRESULT Assign(IDispatch* Storage, VARIANT Value) = 0;
  virtual HRESULT HasCompany(VARIANT_BOOL* Result) = 0;
  virtual HRESULT AddCompany(IDispatch* Storage) = 0;
  virtual HRESULT GetPossibleOperations(IDispatch* Storage, ULONG* Operations) = 0;
  virtual HRESULT Commit() = 0;
};

struct IEngineUser2 : IEngineUser {
  KELO_IID(0x70959DF1, 0x631C, 0x4D69, 0xB8, 0xB3, 0x72, 0x9C, 0x98, 0xB2, 0x52, 0x4A);
  using Base = IEngineUser;

  virtual HRESULT Config(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) = 0;
  virtual HRESULT Create(ULONG Type, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) = 0;
};

struct IEngineUser3 : IEngineUser2 {
  KELO_IID(0x61F56B3F, 0xA7A9, 0x424B, 0x8A, 0x4E, 0xB3, 0x74, 0x1B, 0xE5, 0x8E, 0xCD);
  using Base = IEngineUser2;

  virtual HRESULT GetTransfers(IDispatch** Storage) = 0;
};

// The proof of a log-on: the security engine offers it on the signing
// session of a person whose password it checked, and the user engine hands
// out that person's session only for it.
struct IUserLogOn : IUnknown {
  KELO_IID(0x1AD03ECD, 0x88DD, 0x49C8, 0x94, 0xE3, 0x0E, 0x15, 0xCE, 0x69, 0x2A, 0x00);
  using Base = IUnknown;

  // The user or company storage whose password was checked.
  virtual HRESULT GetLogOnStorage(IDispatch** Storage) = 0;
  // Signs the challenge bytes (VT_ARRAY | VT_UI1) with the person's key.
  virtual HRESULT SignChallenge(VARIANT Challenge, VARIANT* Signature) = 0;
};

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
