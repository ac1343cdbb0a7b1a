// CEngineUser: the frame's wrapper of the user engine (the user file:
// company, users, groups, audits, settings, transfers). Storages come back
// as wrappers; the getters answer whether the engine gave a valid one.
//
// The user engine's contract has no call that registers another object
// (a device) among the permissions; the wrapper offers none.
#pragma once

#include <memory>

#include "platform/crypto/certificate/cipher_data.h"

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/contracts/user_interfaces.h"
#include "frame/app/wrappers/engine_attach.h"

namespace kelo::store {
class CKeloStoreProduct;
class CKeloStoreTransfers;
class CKeloStoreUsers;
}

namespace kelo::app {

// What the engine said of a user or group it validated.
struct UserValidationResult {
  CComVariant result;
  CComVariant hint;  // VT_DISPATCH: the offending user or group
  CString message;

  void Clear();
  bool HasHintStorage() const { return hint.vt == VT_DISPATCH; }
  bool HasMessage() const { return !message.IsEmpty(); }
};

class CEngineUser {
 public:
  // The engine is asked of `engines` at the first operation; they must
  // outlive the wrapper.
  explicit CEngineUser(const CEngineServices& engines) : engines_(&engines) {}
  // The application's engines, for the window layer's callers that are
  // not handed them yet.
  CEngineUser() : engines_(ApplicationEngines()) {}
  virtual ~CEngineUser() = default;
  CEngineUser(const CEngineUser&) = delete;
  CEngineUser& operator=(const CEngineUser&) = delete;

  bool IsAttached() const { return static_cast<bool>(engine_); }

  bool GetRoot(kelo::corelib::CKeloStorage& storage);
  bool GetCompany(kelo::corelib::CKeloStorage& storage);
  // VT_DISPATCH of the company (null inside when there is none); VT_EMPTY
  // without a user engine.
  CComVariant GetCompanyVariant();
  bool GetUsers(kelo::corelib::CKeloStorage& storage);
  bool GetGroups(kelo::corelib::CKeloStorage& storage);
  bool GetAudits(kelo::corelib::CKeloStorage& storage);
  bool GetSettings(kelo::corelib::CKeloStorage& storage);
  bool GetTransfers(kelo::corelib::CKeloStorage& storage);
  bool CreateUser(kelo::corelib::CKeloStorage& storage);
  bool CreateGroup(kelo::corelib::CKeloStorage& storage);
  bool Delete(const kelo::corelib::CKeloStorage& storage);
  bool Commit();
  // True for a valid entry; otherwise false with message 7200 (name used),
  // 7202 (in use) or 7201 (empty name), or none.
  bool Validate(const kelo::corelib::CKeloStorage& storage, UserValidationResult* result);
  ULONG GetPossibleOperations(const kelo::corelib::CKeloStorage& storage);
  // The engine merges company data only for a session it issued itself
  // (the logged-in user's); without one it refuses them.
  bool Config(const VARIANT& source, kelo::user::IUserSession* session, HRESULT* status, VARIANT* result, VARIANT* target);
  // A data object's plain bytes; false without a call (status E_FAIL) when
  // a sealed object cannot be unsealed.
  bool Config(const std::shared_ptr<kelo::crypto::CCipherData>& data, kelo::user::IUserSession* session, HRESULT* status,
              VARIANT* result, VARIANT* target);
  bool Open(const CString& path);
  bool OpenDefault();
  // Tells the engine the program's product version.
  bool SetVersion(const CString& product_version);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreUsers> GetUsersObject();
  // The transfers when the storage is one.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreTransfers> GetStoreObject();
  // The product data the user file holds; none without an engine, a user
  // file or product data in it (they are never made here).
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProduct> GetProductObject();
  bool HasCompany();
  bool HasUsers();
  bool RemoveTransfers();

 private:
  bool Attach();
  using Getter = HRESULT (kelo::user::IEngineUser3::*)(IDispatch**);
  bool Get(Getter getter, kelo::corelib::CKeloStorage& storage);

  const CEngineServices* engines_;
  CComPtr<kelo::user::IEngineUser3> engine_;
};

}  // namespace kelo::app
