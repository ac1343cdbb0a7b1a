// The security engine's interfaces: the engine (IEngineSecurity,
// IEngineSecurity2, IEngineSecurity3, after the seven operations of the
// engine contract), its events, and the security session through which
// records are released and signed (ISecuritySession, ISecuritySession2).
// With them the enumerations and dispatch ids of the engine's type library.
//
// Passwords. The engine asks for a password by raising
// _IEngineSecurityEvents::OnRequestData with a password form (the store
// model's CKeloStoreFilePassWord); the host fills the form and returns. A
// password lives only in that form and for the call that asked for it: the
// engine never logs, shows or keeps it.
//
// Sessions. IEngineSecurity::GetSession hands out a session only once the
// key of its signer was opened with that person's password. The session
// also serves the user engine as the proof of that log-on (IUserLogOn of
// platform/contracts/user_interfaces.h).
#pragma once

#include "platform/contracts/engine_ids.h"
#include "platform/contracts/engine_interfaces.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::security {

// clang-format off
inline constexpr IID DIID__IEngineSecurityEvents = {0x2735B605, 0xACEF, 0x4190, {0x8F, 0x5C, 0x5A, 0x61, 0xA8, 0x62, 0xD8, 0xBA}};
// Declared by the type library; nothing fires them.
inline constexpr IID DIID__ISecuritySessionEvents = {0xF23ACF1E, 0x70F7, 0x4E0B, {0xAA, 0x51, 0x6F, 0x47, 0x5D, 0x6E, 0x10, 0xA8}};
inline constexpr IID DIID__ISecurityHashEvents = {0x15C4A013, 0x78AB, 0x4DB4, {0xB4, 0x3A, 0x86, 0x24, 0xA4, 0x4B, 0xBA, 0x3C}};
inline constexpr IID DIID__ISecurityMessageEvents = {0x19ECBE21, 0x76E0, 0x4E2E, {0xA3, 0xED, 0x55, 0x4D, 0x75, 0x9C, 0x3F, 0xD4}};
// clang-format on

// Bits of IEngineSecurity::GetPossibleOperations.
enum EngineSecurityOperations_t : ULONG {
  gceoNone = 0,
  gceoCertificateCreate = 1,
  gceoCertificateRenew = 2,
  gceoCertificateDisplay = 8,
  gceoPasswordChange = 16,
};
enum CertificateAttribute_t : ULONG { tcaDisplayName = 0, tcaNotBefore = 1, tcaNotAfter = 2 };
enum EngineSecurityGetTypes_t : ULONG { cegtDefault = 0 };
enum EngineSecurityGetFormats_t : ULONG { cefDefault = 0, cefStorage = 1 };
enum EngineSecurityCertificateOperations_t : ULONG { cycoCreate = 1, cycoDisplay = 2 };
enum EngineSecurityCertificateFlags_t : ULONG { cycfNone = 0 };
enum EngineSecuritySessionObjectTypes_t : ULONG { cesotNone = 0, cesotHash = 1, cesotMessage = 2 };
enum EngineSecuritySessionObjectFormats_t : ULONG { cesofNone = 0, cesofDefault = 0 };

// The state of a certificate, stored as property 4 of its certificate store.
enum CertificateState : ULONG {
  csUnknown = 0,
  csValidated = 1,
  csInvalidated = 2,
  csNotYetValid = 3,
  csExpired = 4,
  csSerialNumberInvalidated = 5,
  csSignatureInvalidated = 6,
  csRenewalRecommended = 7,
  csNameInvalidated = 8,
  csNonExistent = 9,
  csUnknown2 = 10,
};

enum eDispIdCryptoEngineEvents : DISPID {
  DISPID_CRYPTO_ENGINE_EVENTS_ON_REQUEST_DATA = 1,
  DISP_ID_CRYPTO_ENGINE_EVENTS = 1,
};

enum eDispIdEngineSecurity : DISPID {
  DISPID_SECURITY_VALIDATE = 0x28,
  DISPID_SECURITY_GET_POSSIBLE_OPERATIONS = 0x32,
  DISPID_SECURITY_CREATE_CERTIFICATE = 0x3C,
  DISPID_SECURITY_DISPLAY_CERTIFICATE = 0x3D,
  DISPID_SECURITY_RENEW_CERTIFICATE = 0x3E,
  DISPID_SECURITY_GET_SESSION = 0x50,
  DISPID_SECURITY_CHANGE_PASSWORD = 0x5A,
  DISPID_SECURITY_GET_CERTIFICATE_ATTRIBUTE = 0x64,
  DISPID_SECURITY_PACK = 0x3CC,
  DISPID_SECURITY_VERIFY = 0x3CD,
  DISPID_SECURITY_DISPLAY_CERTIFICATE_EXT = 0x425,
  // IEngineSecurity3 is in no type library: its ids are this system's own.
  DISPID_SECURITY_GET = 0x42F,
  DISPID_SECURITY_CERTIFICATE = 0x430,
  DISPID_SECURITY_CHANGE_PASSWORD_EX = 0x431,
};

enum eDispIdSecurityObjects : DISPID {
  DISPID_SECURITY_OBJECT_HASH = 1,
  DISPID_SECURITY_OBJECT_GET_DATA = 2,
  DISPID_SECURITY_OBJECT_GET_SIZE = 3,
};

enum eDispIdSecuritySession : DISPID {
  DISPID_SESSION_GET_CERTIFICATES = 0x1E,
  DISPID_SESSION_CLEARING = 0x28,
  DISPID_SESSION_SIGN = 0x29,
  DISPID_SESSION_GET_KEY_BLOCK_LENGTH = 0x32,
  DISPID_SESSION_GET_NAME = 0x3C,
  DISPID_SESSION_GET_OBJECT = 0x64,
};

// The string module of the type library. The certificate's text has no
// closing brace; the frame and the export modules use the same text.
inline constexpr const char* SSN_SECURITY_CERTIFICATE = "Certificate";
inline constexpr const char* SID_SECURITY_CERTIFICATE = "{7EF755F7-45F5-44D2-AFAA-E06B00193AA6";
inline constexpr const char* SSN_SECURITY_CERTIFICATE_ISSUER = "Issuer";
inline constexpr const char* SID_SECURITY_CERTIFICATE_ISSUER = "{65653F6B-A351-4FBA-A649-7A5D8F784A09}";
inline constexpr const char* SSN_SECURITY_CERTIFICATE_SUBJECT = "Subject";
inline constexpr const char* SID_SECURITY_CERTIFICATE_SUBJECT = "{54CF819F-7F3D-4F72-89AA-3CB0C98CC3EB}";

// Storages cross as the IDispatch of storage objects. A null storage where
// one is required is E_INVALIDARG; a storage of a kind an operation does not
// handle is E_FAIL. Every operation answers a result code; none throws.
struct IEngineSecurity : kelo::engines::IEngine {
  KELO_IID(0x4D1F6874, 0x14A0, 0x4422, 0x9D, 0x1F, 0x1E, 0x2A, 0xB3, 0x7F, 0xEA, 0xB1);
  using Base = kelo::engines::IEngine;

  // A company, a user list or a user (Parent: the company): the states of
  // their certificates, computed and stored; Result the last one (VT_UI4).
  // A record: S_OK for a good signature, else E_FAIL. Hint is not touched.
  virtual HRESULT Validate(IDispatch* Storage, VARIANT Parent, VARIANT* Result, VARIANT* Hint) = 0;
  // Bits of EngineSecurityOperations_t, from the stored state.
  virtual HRESULT GetPossibleOperations(IDispatch* Storage, ULONG* PossibleOperations) = 0;
  virtual HRESULT CreateCertificate(VARIANT Parent, IDispatch* Child) = 0;
  virtual HRESULT DisplayCertificate(IDispatch* Storage, LONG WndHandle) = 0;
  virtual HRESULT RenewCertificate(VARIANT Parent, IDispatch* Child) = 0;
  // User a company: the company signs, after its password. Otherwise
  // Company is the company and User (a user) signs, after the user's
  // password; without a user the session only holds the company's
  // certificate and cannot sign.
  virtual HRESULT GetSession(IDispatch* Company, IDispatch* User, IDispatch** Session) = 0;
  virtual HRESULT ChangePassword(IDispatch* CompanyOrUser) = 0;
  virtual HRESULT GetCertificateAttribute(VARIANT Base, ULONG Type, BSTR* DisplayName) = 0;
  // Both arguments streams: the digest of the first written over the whole
  // second; Verify checks that the second holds it.
  virtual HRESULT Pack(IDispatch* StorageOrStream, IDispatch* Stream, BSTR SessionId) = 0;
  virtual HRESULT Verify(IDispatch* StorageOrStream, IDispatch* Stream, BSTR SessionId) = 0;
};

struct IEngineSecurity2 : IEngineSecurity {
  KELO_IID(0x944A0185, 0xFE4C, 0x4F7B, 0x95, 0x45, 0x4D, 0xC5, 0x76, 0xB6, 0x07, 0xB5);
  using Base = IEngineSecurity;

  virtual HRESULT DisplayCertificateExt(VARIANT Certificate, LONG WndHandle) = 0;
};

struct IEngineSecurity3 : IEngineSecurity2 {
  KELO_IID(0x10A3B660, 0x6041, 0x484B, 0xB7, 0x0A, 0xC1, 0x52, 0x53, 0xC7, 0x57, 0x84);
  using Base = IEngineSecurity2;

  // Describes a certificate into the storage *Target holds (E_INVALIDARG
  // when it holds none; nothing is written then): its child
  // "ShelfCertificate" gets the display name as a title, the validity, the
  // serial number, the SHA-1, MD5 and SHA-256 fingerprints and the public
  // key, each a caption with its text. Certificate names a built-in
  // certificate by its identifier (a text) or is a company or a user.
  // Type and Format are not examined. E_FAIL when there is no certificate.
  virtual HRESULT Get(VARIANT Certificate, ULONG Type, ULONG Format, VARIANT* Target) = 0;
  // cycoCreate: CreateCertificate(Parent, Child); cycoDisplay: shows
  // Child's certificate owned by WndHandle when it is a 32-bit integer, a
  // user's rated against Parent when Parent is a company (else against the
  // company above the user). Child must be an object and Operation one of the two, else
  // E_FAIL and nothing is changed. Why creating failed goes to *Message (a
  // text) instead of the host's notification object. Flags is not examined.
  virtual HRESULT Certificate(ULONG Operation, VARIANT Parent, VARIANT Child, VARIANT WndHandle, ULONG Flags,
                              VARIANT* Message) = 0;
  // ChangePassword of a user (anything else: E_FAIL), the reason of a
  // failure going to *Message (a text) when one is given, else to the
  // host's notification object. The passwords stay in the engine's form.
  virtual HRESULT ChangePasswordEx(VARIANT User, VARIANT* Message) = 0;
};

// A signing context of one company and one signer, filled once by
// IEngineSecurity::GetSession and never changed afterwards. Every operation
// that needs a certificate answers E_FAIL for an empty session.
struct ISecuritySession : IDispatch {
  KELO_IID(0xDBA9249A, 0xC533, 0x4437, 0xA2, 0x07, 0x38, 0x56, 0xA7, 0x43, 0x3A, 0x4D);
  using Base = IDispatch;

  // VT_ARRAY | VT_VARIANT of DER certificates: the signer's, the company's
  // and their built-in issuers.
  virtual HRESULT GetCertificates(VARIANT* Certificates) = 0;
  // Writes who released a record and when, then freezes its device data.
  virtual HRESULT Clearing(VARIANT Subject) = 0;
  // A record: signs it into its signatory. A byte array: its signature
  // (VT_ARRAY | VT_UI1, least significant byte first) in Signature.
  virtual HRESULT Sign(VARIANT Subject, VARIANT* Signature) = 0;
  virtual HRESULT GetKeyBlockLength(ULONG* KeyBlockLength) = 0;
  // The signer's common name, else the company's organisation name.
  virtual HRESULT GetName(BSTR* Name) = 0;
};

struct ISecuritySession2 : ISecuritySession {
  KELO_IID(0xC9AFDE41, 0xF49C, 0x4DCB, 0x99, 0xFA, 0xB1, 0x2C, 0xAC, 0x97, 0x7D, 0xC6);
  using Base = ISecuritySession;

  virtual HRESULT GetObject(ULONG Type, ULONG Format, VARIANT* Object) = 0;
};

// The objects of ISecuritySession2::GetObject, bound to the session's
// signer. Data goes in as non-empty byte arrays (VT_ARRAY | VT_UI1), in as
// many pieces as the caller likes; GetData finishes the object, after which
// Hash fails.
struct ISecurityHash : IDispatch {
  KELO_IID(0x1E8892F5, 0x21C1, 0x4588, 0xA8, 0x35, 0x39, 0x2F, 0x2D, 0x9B, 0x31, 0x89);
  using Base = IDispatch;

  virtual HRESULT Hash(VARIANT Data) = 0;
  // The hash value with the hash of the signer certificate's signature.
  virtual HRESULT GetData(VARIANT* Data) = 0;
};

struct ISecurityMessage : IDispatch {
  KELO_IID(0x1E525027, 0x8FEC, 0x466F, 0x8A, 0x77, 0x1C, 0xEF, 0xE8, 0xDE, 0x76, 0xB2);
  using Base = IDispatch;

  virtual HRESULT Hash(VARIANT Data) = 0;
  // The detached PKCS #7 signed message over the data, its bytes in
  // reverse order (the last byte first).
  virtual HRESULT GetData(VARIANT* Data) = 0;
  // The expected size of the message.
  virtual HRESULT GetSize(ULONG* Size) = 0;
};

inline constexpr const IID& IID_IEngineSecurity = IEngineSecurity::kIid;
inline constexpr const IID& IID_ISecurityHash = ISecurityHash::kIid;
inline constexpr const IID& IID_ISecurityMessage = ISecurityMessage::kIid;
inline constexpr const IID& IID_IEngineSecurity2 = IEngineSecurity2::kIid;
inline constexpr const IID& IID_IEngineSecurity3 = IEngineSecurity3::kIid;
inline constexpr const IID& IID_ISecuritySession = ISecuritySession::kIid;
inline constexpr const IID& IID_ISecuritySession2 = ISecuritySession2::kIid;

}  // namespace kelo::security
