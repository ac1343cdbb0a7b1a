// CComEngineUser: the user engine. It holds one user file open (company,
// users, groups with their permissions, audit settings, user settings,
// pending transfers), hands its sections out to the administration pages,
// makes the user sessions every right check asks, keeps the name indices,
// applies configuration documents and runs the maintenance of the file.
//
// One lock (lock_) serialises every operation of the engine, including the
// requests it fires to the host from its jobs; it is recursive because a
// host that answers a request may call back into the engine on the same
// thread. The storages handed out are not guarded by it: the storage
// objects guard themselves.
//
// What the engine changes in the file itself (a new file, sections and
// default groups it makes, users and groups it creates or deletes, index
// entries, what a configuration document or the maintenance changes) is
// committed before the call returns. Changes callers make through the
// handed-out storages are committed by Commit.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/corelib/notices/notice.h"
#include "platform/contracts/user_interfaces.h"
#include "engines/user/rights_and_audits_map.h"
#include "engines/user/user_administration.h"
#include "engines/user/user_name_index.h"
#include "store/kelo_store_file_users.h"

namespace kelo::user {

class CComEngineUser
    : public ComObject<kelo::com::DispatchImpl<CComEngineUser, IEngineUser3>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl, kelo::engines::IKeloCareTaker> {
 public:
  CComEngineUser();
  ~CComEngineUser() override;

  static std::span<const kelo::com::DispatchMember<CComEngineUser>> DispatchMembers();

  // IEngine
  HRESULT put_LocaleID(ULONG LocaleID) override;
  HRESULT get_LocaleID(ULONG* LocaleID) override;
  HRESULT SetNoticeObject(IDispatch* NoticeObject) override;
  HRESULT BootUp() override;
  HRESULT ShutDown() override;
  HRESULT Maintenance() override;
  HRESULT CheckUp(VARIANT* Result) override;

  // IEngineUser
  HRESULT Open(VARIANT Path) override;
  HRESULT Close() override;
  HRESULT GetRoot(IDispatch** Storage) override;
  HRESULT GetCompany(IDispatch** Storage) override;
  HRESULT GetUsers(IDispatch** Storage) override;
  HRESULT GetGroups(IDispatch** Storage) override;
  HRESULT GetAudits(IDispatch** Storage) override;
  HRESULT GetSettings(IDispatch** Storage) override;
  HRESULT GetSession(IDispatch* User, IDispatch** Session) override;
  HRESULT CreateUser(IDispatch** Storage) override;
  HRESULT CreateGroup(IDispatch** Storage) override;
  HRESULT Validate(IDispatch* Storage, VARIANT* Result, VARIANT* Hint) override;
  HRESULT Delete(IDispatch* Storage) override;
  HRESULT GetUserList(VARIANT* List, VARIANT Argument1, VARIANT Argument2) override;
  HRESULT Assign(IDispatch* Storage, VARIANT Value) override;
  HRESULT HasCompany(VARIANT_BOOL* Result) override;
  HRESULT AddCompany(IDispatch* Storage) override;
  HRESULT GetPossibleOperations(IDispatch* Storage, ULONG* PossibleOperations) override;
  HRESULT Commit() override;
  // IEngineUser2
  HRESULT Config(VARIANT Source, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) override;
  HRESULT Create(ULONG Type, VARIANT* Parameters, VARIANT* Target, VARIANT* Result) override;
  HRESULT SetVersion(VARIANT Version) override;
  // IEngineUser3
  HRESULT GetTransfers(IDispatch** Storage) override;
  // IKeloCareTaker
  HRESULT Run(VARIANT Type, VARIANT Argument, VARIANT Extra, VARIANT Notice, VARIANT* Result) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // For the engine's jobs, which run under the engine lock.
  const kelo::com::ConnectionPoint& RequestEvents() const { return engine_events_; }
  // Look-ups through the engine's copy of the file's name indices
  // (user_name_index.h), as the file's own indices answer them: the user
  // whose user index entry the name's key names, an invalid storage when
  // none; the group a user's group name points to (GroupOfUser).
  kelo::corelib::CKeloStorage FindUser(const CString& name);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreGroup> FindGroupOfUser(const kelo::store::CKeloStoreUser& user);
  // The file the engine holds when it is the one at `path`, else none.
  // Takes the engine's lock, which the jobs already hold.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFileUsers> HeldFileAt(const CString& path);

 private:
  // The file held, or none; with error information when there is none.
  kelo::store::CKeloStoreFileUsers* FileOrFail() KELO_REQUIRES(lock_);
  // Commits the file; E_FAIL with error information when that fails.
  HRESULT CommitFile() KELO_REQUIRES(lock_);
  template <class GetSection>
  HRESULT HandOutSection(IDispatch** storage, GetSection get);
  // The rights of a session this engine handed out and that is still
  // alive; none for any other object.
  std::shared_ptr<const kelo::user::CRightsAndAuditsMap> RightsOfIssuedSession(const VARIANT* session)
      KELO_REQUIRES(lock_);
  void RecordSession(IUnknown* session, const std::shared_ptr<const kelo::user::CRightsAndAuditsMap>& rights)
      KELO_REQUIRES(lock_);

  kelo::RecursiveMutex lock_;
  ULONG locale_ KELO_GUARDED_BY(lock_) = kelo::engines::kDefaultEngineLocale;
  // The holding program's version, as it handed it in.
  CString version_ KELO_GUARDED_BY(lock_);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFileUsers> file_ KELO_GUARDED_BY(lock_);
  // The users of file_ whose index entries the engine knows
  // (CUserAdministration); emptied with every Open and Close.
  kelo::user::KnownUserEntries known_users_ KELO_GUARDED_BY(lock_);
  // Dropped with every call that may change the file's indices.
  kelo::user::UserNameIndex names_ KELO_GUARDED_BY(lock_);
  kelo::corelib::CManagedObjectPtr<kelo::corelib::CNotice> notice_ KELO_GUARDED_BY(lock_);
  kelo::com::ConnectionPoint engine_events_{this, kelo::engines::DIID__IEngineEvents};
  // The sessions handed out, by object identity. An entry counts only while
  // its session lives: two live objects never share an address, so a live
  // entry names exactly the session that was made.
  std::map<const IUnknown*, std::weak_ptr<const kelo::user::CRightsAndAuditsMap>> issued_sessions_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::user
