// The user engine's interfaces: the engine (IEngineUser, IEngineUser2,
// IEngineUser3, after the seven operations of the engine contract), the
// user session that every right check of the system asks (IUserSession),
// and the log-on object through which the security engine proves that a
// person's password was checked (IUserLogOn). With them the class ids, the
// enumerations and the texts of the engine's type library.
//
// Rights words. IUserSession::Get answers one 32-bit word per (permission
// object, right id): bits 0-15 the right's value (0 no, 1 yes, 2 not
// applicable), bits 16-31 the audit value of the same right. A permission
// object is named by its 26-character storage name (the store model's
// permission classes); a right by its property id in that object.
//
// Log-on: how a session for a person is handed out.
// - IEngineUser::GetSession(User) gives the session of nobody for a null
//   User (or any object that is neither a log-on object nor a storage of a
//   user or the company). That session never holds the rights of user
//   administration (the users, groups and user-settings objects).
// - A session for a user or for the company is handed out only when User is
//   a log-on object (IUserLogOn) that the security engine made after it
//   checked that person's password: its security session of that person
//   serves as one. A user or company storage handed in directly is refused
//   with E_ACCESSDENIED.
// - The user engine does not take the object's word for it. It asks it for
//   the person's storage (GetLogOnStorage), looks that person up in its own
//   user file, makes a new random challenge and has the object sign it
//   (SignChallenge). The signature must verify with the certificate kept in
//   the person's strong room in the user file; a user's certificate must in
//   addition carry the signature of the company's certificate. The private
//   key exists in the process only once the password opened it, so a caller
//   that has not gone through the password check cannot answer the
//   challenge, and an answer cannot be replayed.
// - The security engine implements IUserLogOn on the session it hands out
//   for a company and a user (IEngineSecurity::GetSession) and on the one
//   for the company itself; whatever it asks before (the password form,
//   a password due for change, the failed-attempt counter) stays its own.
//
// Sessions as credentials: IEngineUser2::Config applies a document only
// when its Parameters hold a session that this engine object handed out
// and whose rights grant "modify" of the company object (right 5 of
// "AnkwgpswGdfsuywvMm1zh2myKb"); the engine reads those rights from its
// own record of the sessions it made, never from the object handed in.
#pragma once

#include "platform/contracts/engine_ids.h"
#include "platform/contracts/engine_interfaces.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::user {

// The engine's and the session's class ids and registration are in
// platform/contracts/engine_ids.h.
// clang-format off
// Declared by the type library; nothing fires them.
inline constexpr IID DIID__IEngineUserEvents = {0x58ECD7D0, 0xF243, 0x4941, {0x88, 0xA7, 0xA3, 0x4A, 0xEE, 0xEE, 0xB8, 0x32}};
inline constexpr IID DIID__IUserSessionEvents = {0x0DC16EA6, 0x6648, 0x41BB, {0xB5, 0xA7, 0x73, 0x27, 0xF5, 0xBC, 0xD7, 0x1F}};
inline constexpr GUID GUID_EngineUserCreateType = {0x03FE792D, 0xBFD3, 0x426B, {0x82, 0x68, 0xFA, 0xDA, 0xFD, 0x0D, 0xFB, 0x67}};
// clang-format on

// The string module of the type library.
inline constexpr const char* SID_USER_COMPANY = "{12019620-B4D2-4D12-9062-C0F0EE90EC34}";
inline constexpr const char* SSN_USER_DEVICES = "Devices";
inline constexpr const char* SID_USER_DEVICES = "{2418E990-E1C3-488B-9D44-BBF250693873}";

// Results of IEngineUser::Validate.
enum ValidationResults_t : ULONG {
  vgrNone = 0,
  vgrDuplicate = 1,  // another user or group has this name
  vgrInUse = 2,      // declared; no check yields it
  vgrEmpty = 3,      // the name is empty
};

// Bits of IEngineUser::GetPossibleOperations.
enum EngineUserOperations_t : ULONG { gueoNone = 0, gueoCreate = 1, gueoDelete = 2, gueoClearing = 4 };

enum EngineUserCreateType_t : ULONG { euctUser = 0 };

// The two halves of a rights word.
inline constexpr ULONG RightOf(ULONG word) { return word & 0xFFFF; }
inline constexpr ULONG AuditOf(ULONG word) { return word >> 16; }
// Values of a right (and of an audit).
enum RightValue : ULONG { kRightNo = 0, kRightYes = 1, kRightNotApplicable = 2 };

enum eDispIdEngineUser : DISPID {
  DISPID_USER_OPEN = 0x14,
  DISPID_USER_CLOSE = 0x15,
  DISPID_USER_GET_ROOT = 0x1e,
  DISPID_USER_GET_COMPANY = 0x1f,
  DISPID_USER_GET_USERS = 0x20,
  DISPID_USER_GET_GROUPS = 0x21,
  DISPID_USER_GET_AUDITS = 0x22,
  DISPID_USER_GET_SETTINGS = 0x23,
  DISPID_USER_GET_SESSION = 0x28,
  DISPID_USER_CREATE_USER = 0x32,
  DISPID_USER_CREATE_GROUP = 0x33,
  DISPID_USER_VALIDATE = 0x3c,
  DISPID_USER_DELETE = 0x3d,
  DISPID_USER_GET_USER_LIST = 0x46,
  DISPID_USER_ASSIGN = 0x50,
  DISPID_USER_HAS_COMPANY = 0x5a,
  DISPID_USER_ADD_COMPANY = 0x5b,
  DISPID_USER_GET_POSSIBLE_OPERATIONS = 0x64,
  DISPID_USER_COMMIT = 0xc8,
  DISPID_USER_CONFIG = 0x136,
  DISPID_USER_CREATE = 0x140,
  DISPID_USER_SET_VERSION = 0x14a,
  DISPID_USER_GET_TRANSFERS = 0x190,
};

enum eDispIdUserSession : DISPID {
  DISPID_USER_SESSION_GET = 0x14,
  DISPID_USER_SESSION_GET_AUDIT_NAMES = 0x1e,
  DISPID_USER_SESSION_GET_USER_NAME = 0x1f,
};

// Storages go out as the IDispatch of the storage object, AddRef'ed for the
// caller; a getter of a section makes the section when the file lacks it.
// Without an open file every data operation answers E_FAIL and leaves its
// out argument alone; a null out pointer is E_INVALIDARG.
struct IEngineUser : kelo::engines::IEngine {
  KELO_IID(0x6791357E, 0xF602, 0x452B, 0xAF, 0xC5, 0x6B, 0x8D, 0x42, 0x32, 0xD1, 0xF2);
  using Base = kelo::engines::IEngine;

  // A missing file is made; one that is damaged, of another kind or cannot
  // be opened is left as it is and answered with E_FAIL and error
  // information, the engine then holding no file.
  virtual HRESULT Open(VARIANT Path) = 0;
  // Releases the file; S_OK also when none is open.
  virtual HRESULT Close() = 0;
  virtual HRESULT GetRoot(IDispatch** Storage) = 0;
  virtual HRESULT GetCompany(IDispatch** Storage) = 0;
  virtual HRESULT GetUsers(IDispatch** Storage) = 0;
  // A list without any group first gets the two default groups.
  virtual HRESULT GetGroups(IDispatch** Storage) = 0;
  virtual HRESULT GetAudits(IDispatch** Storage) = 0;
  virtual HRESULT GetSettings(IDispatch** Storage) = 0;
  // See "Log-on" above. E_FAIL without a file or without a company section.
  virtual HRESULT GetSession(IDispatch* User, IDispatch** Session) = 0;
  virtual HRESULT CreateUser(IDispatch** Storage) = 0;
  virtual HRESULT CreateGroup(IDispatch** Storage) = 0;
  // A user, a group, the user list or the group list. Result: VT_UI4 of
  // ValidationResults_t; Hint: the offending user or group, or VT_EMPTY.
  virtual HRESULT Validate(IDispatch* Storage, VARIANT* Result, VARIANT* Hint) = 0;
  virtual HRESULT Delete(IDispatch* Storage) = 0;
  // VT_ARRAY of VARIANT, one element per user; with Argument1 an object
  // name (VT_BSTR) and Argument2 a right id (VT_UI4) only the users whose
  // group grants that right, the others VT_EMPTY.
  virtual HRESULT GetUserList(VARIANT* List, VARIANT Argument1, VARIANT Argument2) = 0;
  // No work; E_FAIL.
  virtual HRESULT Assign(IDispatch* Storage, VARIANT Value) = 0;
  virtual HRESULT HasCompany(VARIANT_BOOL* Result) = 0;
  // The company, without its strong room and read-only, into a record or a
  // routine-test file.
  virtual HRESULT AddCompany(IDispatch* Storage) = 0;
  // Bits of EngineUserOperations_t.
  virtual HRESULT GetPossibleOperations(IDispatch* Storage, ULONG* PossibleOperations) = 0;
  // Commits the file; S_OK also without one. A commit that fails answers
  // E_FAIL with error information.
  virtual HRESULT Commit() = 0;
};

struct IEngineUser2 : IEngineUser {
  KELO_IID(0x70959DF1, 0x631C, 0x4D69, 0xB8, 0xB3, 0x72, 0x9C, 0x98, 0xB2, 0x52, 0x4A);
  using Base = IEngineUser;

  // A user configuration document (VT_BSTR or the bytes VT_ARRAY | VT_UI1)
  // applied to Target (a user-file storage) or, without one, to the open
  // file. Parameters: the session on whose behalf it is applied (see
  // "Sessions as credentials" above). Result: the error texts met.
  virtual HRESULT Config(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) = 0;
  // No work; E_FAIL.
  virtual HRESULT Create(ULONG Type, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) = 0;
  // The version text of the program that holds the engine (VT_BSTR);
  // E_INVALIDARG for anything else, and the version known before stays.
  virtual HRESULT SetVersion(VARIANT Version) = 0;
};

struct IEngineUser3 : IEngineUser2 {
  KELO_IID(0x61F56B3F, 0xA7A9, 0x424B, 0x8A, 0x4E, 0xB3, 0x74, 0x1B, 0xE5, 0x8E, 0xCD);
  using Base = IEngineUser2;

  virtual HRESULT GetTransfers(IDispatch** Storage) = 0;
};

// A user session: filled once when it is made, never changed afterwards.
struct IUserSession : IDispatch {
  KELO_IID(0xE17215DE, 0xC190, 0x42F6, 0xAC, 0x40, 0x4F, 0xD5, 0xD5, 0xCF, 0xCA, 0xB7);
  using Base = IDispatch;

  // The rights word of (object, right id); 0 for an unknown pair and for a
  // null object name. E_INVALIDARG for a null Word.
  virtual HRESULT Get(BSTR Object, ULONG RightId, ULONG* Word) = 0;
  // The caption of the audit object and the name of its right (right id 0:
  // none); either out pointer may be null, not both. E_FAIL when the
  // session has no audit settings or no such object.
  virtual HRESULT GetAuditNames(BSTR Object, ULONG RightId, BSTR* ObjectText, BSTR* RightText) = 0;
  // The user's name ("Last, First"), or the company's.
  virtual HRESULT GetUserName(BSTR* Name) = 0;
};

// The proof of a log-on, made by the security engine once the password of
// a user or of the company was checked (see "Log-on" above).
struct IUserLogOn : IUnknown {
  KELO_IID(0x1AD03ECD, 0x88DD, 0x49C8, 0x94, 0xE3, 0x0E, 0x15, 0xCE, 0x69, 0x2A, 0x00);
  using Base = IUnknown;

  // The user or company storage whose password was checked.
  virtual HRESULT GetLogOnStorage(IDispatch** Storage) = 0;
  // Challenge: VT_ARRAY | VT_UI1. Signature receives VT_ARRAY | VT_UI1: the
  // signature made with the person's private key over the hash of the
  // challenge bytes (the hash algorithm of the person's certificate), in
  // CryptoAPI byte order, least significant byte first; the same as the
  // security session's Sign of a byte array.
  virtual HRESULT SignChallenge(VARIANT Challenge, VARIANT* Signature) = 0;
};

inline constexpr const IID& IID_IEngineUser = IEngineUser::kIid;
inline constexpr const IID& IID_IEngineUser2 = IEngineUser2::kIid;
inline constexpr const IID& IID_IEngineUser3 = IEngineUser3::kIid;
inline constexpr const IID& IID_IUserSession = IUserSession::kIid;
inline constexpr const IID& IID_IUserLogOn = IUserLogOn::kIid;

}  // namespace kelo::user
