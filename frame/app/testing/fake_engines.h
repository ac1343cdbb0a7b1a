// In-process stand-ins of the engine host and of the user, security and
// audit-trail engines, for the tests of sessions, rights and the
// care-taker. Each engine records the calls it gets; the test sets what
// they answer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/corelib/notices/kelo_notification.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "engines/database/engine_database_interfaces.h"
#include "engines/protocol/engine_protocol_interfaces.h"

namespace kelo::app::testing {

// The IDispatch and IEngine parts every stand-in shares, its request event
// and its care-taker entry.
template <class I>
class FakeEngine : public ComObject<I, kelo::engines::IKeloCareTaker, kelo::com::ConnectionPointContainerImpl> {
 public:
  // events_ is declared further down but already exists here, because members are built before the
  // constructor body runs.
  FakeEngine() { this->AddConnectionPoint(&events_); }

  // Late-bound calls are not served, so callers have to use the interface methods directly.
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

  HRESULT put_LocaleID(ULONG) override { return S_OK; }
  HRESULT get_LocaleID(ULONG* id) override {
    // A fixed answer: a value given to put_LocaleID is not kept and cannot be read back.
    if (id) *id = 0x0400;
    return S_OK;
  }
  HRESULT SetNoticeObject(IDispatch* notice) override {
    // Holds a reference until the next call replaces it; null lets the object go.
    notice_object = notice;
    calls.push_back(notice ? "SetNoticeObject object" : "SetNoticeObject null");
    return S_OK;
  }
  HRESULT BootUp() override {
    calls.push_back("BootUp");
    return S_OK;
  }
  HRESULT ShutDown() override {
    calls.push_back("ShutDown");
    return S_OK;
  }
  HRESULT Maintenance() override {
    calls.push_back("Maintenance");
    // The call is recorded whatever answer the test has set.
    return maintenance_answer;
  }
  HRESULT CheckUp(VARIANT* result) override {
    calls.push_back("CheckUp");
    // A bad check-up is reported as VARIANT_FALSE in the result while the call itself still gives
    // S_OK. The old content of result is not cleared, so it must come in empty.
    if (result) {
      result->vt = VT_BOOL;
      result->boolVal = check_up_fine ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return S_OK;
  }
  // The job: asks its host for the class the test named while the job runs,
  // and sends one notice with a source and one with a text only.
  HRESULT Run(VARIANT type, VARIANT, VARIANT, VARIANT notice, VARIANT* result) override {
    // Reads lVal without looking at the type, so the caller must pass a VT_I4; 3 is recorded as
    // "Run 3".
    calls.push_back("Run " + std::to_string(type.lVal));
    // Leaves before the event and the notices, so the engine acts like one without this job. With
    // any other answer, failures included, the whole job runs first.
    if (care_taker_answer == E_NOTIMPL) return E_NOTIMPL;
    if (!request_class.empty()) {
      CComVariant what(request_class.c_str());
      CComVariant how(request_type);
      VARIANT args[3];
      // DISPPARAMS lists arguments last to first: the receiver sees the answer's reference as its
      // first argument, then the class, then the type. These are plain copies that share the
      // contents of how and what, so both must live until the event has been fired, and args is
      // not cleared.
      args[0] = how;
      args[1] = what;
      args[2].vt = VT_BYREF | VT_VARIANT;
      // The receiver writes through this pointer straight into the member, where the test can read
      // it after Run.
      args[2].pvarVal = &request_answer;
      DISPPARAMS params{args, nullptr, 3, 0};
      events_.FireInvoke(-1, &params);
    }
    // Only a VT_UNKNOWN notice is used. One that lacks IKeloNotification is passed over, and the
    // job still goes on.
    if (notice.vt == VT_UNKNOWN && notice.punkVal) {
      CComPtr<kelo::corelib::IKeloNotification> target;
      notice.punkVal->QueryInterface(kelo::corelib::IKeloNotification::kIid, reinterpret_cast<void**>(&target));
      if (target) {
        CComVariant source(u"engine");
        CComVariant empty;
        CComVariant text(u"all in order");
        target->Notify(source, empty, empty, empty, empty);
        target->Notify(empty, empty, empty, empty, text);
      }
    }
    // Filled in even when care_taker_answer is a failure, so a test can set the verdict and the
    // return code separately.
    if (result) {
      result->vt = VT_BOOL;
      result->boolVal = check_up_fine ? VARIANT_TRUE : VARIANT_FALSE;
    }
    return care_taker_answer;
  }

  // One text per recorded call, in order, from the shared methods and the derived engine's own.
  // Nothing here empties it, so a reused engine still shows its earlier calls.
  std::vector<std::string> calls;
  CComPtr<IDispatch> notice_object;
  HRESULT maintenance_answer = S_OK;
  // E_NOTIMPL has a special meaning in Run, which then does nothing but record the call.
  HRESULT care_taker_answer = S_OK;
  // The verdict of both CheckUp and Run.
  bool check_up_fine = true;
  // While this is empty, Run raises no event and request_type has no effect.
  std::string request_class;
  LONG request_type = 8;
  // Keeps its former value when no receiver writes to it.
  CComVariant request_answer;

 protected:
  kelo::com::ConnectionPoint events_{this, kelo::engines::DIID__IEngineEvents};
};

// A session is plain data behind the interface: FakeUserEngine::GetSession fills in the name and
// rights, or a test builds one and sets the fields itself. The audit names are left for the test
// to set in either case.
class FakeUserSession : public ComObject<kelo::user::IUserSession> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT Get(BSTR object, ULONG right, ULONG* value) override;
  // The audit names set below, E_NOTIMPL while there are none.
  HRESULT GetAuditNames(BSTR, ULONG, BSTR* type, BSTR* action) override;
  HRESULT GetUserName(BSTR* name) override;

  // Empty for nobody's session; otherwise the person's full name, which is also the key into the
  // engine's rights.
  std::string name;
  // What the session names the kind and action of an audited change.
  std::string audit_type, audit_action;
  // (object name, right) -> rights word
  std::map<std::pair<std::string, ULONG>, ULONG> rights;
};

// The signing session of a person; it proves the log-on to the user engine.
class FakeSecuritySession : public ComObject<kelo::security::ISecuritySession, kelo::user::IUserLogOn> {
 public:
  // person may be null, as for the company's session; GetLogOnStorage then answers E_FAIL.
  explicit FakeSecuritySession(IDispatch* person) : person_(person) {}
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  // Certificates and signing are not served; the session is good only for proving a log-on.
  HRESULT GetCertificates(VARIANT*) override { return E_NOTIMPL; }
  HRESULT Clearing(VARIANT) override { return E_NOTIMPL; }
  HRESULT Sign(VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT GetKeyBlockLength(ULONG*) override { return E_NOTIMPL; }
  HRESULT GetName(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetLogOnStorage(IDispatch** storage) override;
  HRESULT SignChallenge(VARIANT, VARIANT*) override { return E_NOTIMPL; }

 private:
  // Keeps the person's storage alive as long as the session exists.
  CComPtr<IDispatch> person_;
};

// Works on a real storage tree instead of canned answers, so code under test can use the normal
// storage classes on what it gets. Methods that would need groups, audits or settings answer
// E_NOTIMPL.
class FakeUserEngine : public FakeEngine<kelo::user::IEngineUser3> {
 public:
  FakeUserEngine();

  // A user storage of the user class in the engine's list.
  kelo::corelib::CKeloStorage AddUser(const char* storage_name, const char* first, const char* last, bool must_change = false);

  HRESULT Open(VARIANT path) override;
  HRESULT Close() override { return S_OK; }
  // This and the next two hand out the engine's own storages, not copies, so what a caller changes
  // there is what later calls see.
  HRESULT GetRoot(IDispatch** storage) override { return Hand(root_, storage); }
  HRESULT GetCompany(IDispatch** storage) override { return Hand(company_, storage); }
  HRESULT GetUsers(IDispatch** storage) override { return Hand(users_, storage); }
  HRESULT GetGroups(IDispatch**) override { return E_NOTIMPL; }
  HRESULT GetAudits(IDispatch**) override { return E_NOTIMPL; }
  HRESULT GetSettings(IDispatch**) override { return E_NOTIMPL; }
  // user must be a log-on object such as FakeSecuritySession, not the storage that AddUser
  // returned; null asks for nobody's session.
  HRESULT GetSession(IDispatch* user, IDispatch** session) override;
  HRESULT CreateUser(IDispatch**) override { return E_NOTIMPL; }
  HRESULT CreateGroup(IDispatch**) override { return E_NOTIMPL; }
  HRESULT Validate(IDispatch*, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
  HRESULT Delete(IDispatch*) override { return E_NOTIMPL; }
  // The object and right filters are ignored: each user that can be opened is listed, whatever
  // rights the test has set.
  HRESULT GetUserList(VARIANT* list, VARIANT object, VARIANT right) override;
  // Answers E_FAIL and not E_NOTIMPL, so a caller that tolerates missing methods still meets a
  // failure.
  HRESULT Assign(IDispatch*, VARIANT) override { return E_FAIL; }
  // The constructor makes the company, so there is one from the start; AddCompany reports success
  // but adds nothing.
  HRESULT HasCompany(VARIANT_BOOL* result) override {
    if (result) *result = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT AddCompany(IDispatch*) override { return S_OK; }
  HRESULT GetPossibleOperations(IDispatch*, ULONG*) override { return E_NOTIMPL; }
  HRESULT Commit() override {
    // Only recorded; the storages are not touched.
    calls.push_back("Commit");
    return S_OK;
  }
  // Keeps the document it was given.
  HRESULT Config(VARIANT source, VARIANT*, VARIANT*, VARIANT*) override {
    calls.push_back("Config");
    // Takes a copy, so the document can be looked at after the caller has cleared its own. The
    // three out parameters are not written.
    return config_source.Copy(&source);
  }
  HRESULT Create(ULONG, VARIANT*, VARIANT*, VARIANT*) override { return E_FAIL; }
  HRESULT SetVersion(VARIANT version) override;
  HRESULT GetTransfers(IDispatch** storage) override;

  // Rights of every session this engine makes: name "" is nobody.
  std::map<std::string, std::map<std::pair<std::string, ULONG>, ULONG>> rights;
  CComVariant config_source;
  // Checked before the user is looked at, so it refuses nobody's session as well.
  bool sessions_refused = false;
  // Changes only the result of Open; the call and its path are still recorded.
  bool open_fails = false;
  std::string opened_path;
  // Public so that a test can prepare or inspect the tree directly; company_ and users_ are
  // children of this storage.
  kelo::corelib::CKeloStorage root_;
  kelo::corelib::CKeloStorage company_;
  kelo::corelib::CKeloStorage users_;

 private:
  // Gives the caller a counted reference, or E_FAIL when the storage has no object to hand out.
  static HRESULT Hand(const kelo::corelib::CKeloStorage& storage, IDispatch** out);
};

// Only GetSession does any work, steered by the two switches below; the other security calls
// answer E_NOTIMPL.
class FakeSecurityEngine : public FakeEngine<kelo::security::IEngineSecurity3> {
 public:
  HRESULT Validate(IDispatch*, VARIANT, VARIANT*, VARIANT*) override { return E_NOTIMPL; }
  HRESULT GetPossibleOperations(IDispatch*, ULONG*) override { return E_NOTIMPL; }
  HRESULT CreateCertificate(VARIANT, IDispatch*) override { return E_NOTIMPL; }
  HRESULT DisplayCertificate(IDispatch*, LONG) override { return E_NOTIMPL; }
  HRESULT RenewCertificate(VARIANT, IDispatch*) override { return E_NOTIMPL; }
  HRESULT GetSession(IDispatch* company, IDispatch* user, IDispatch** session) override;
  HRESULT ChangePassword(IDispatch*) override { return E_NOTIMPL; }
  HRESULT GetCertificateAttribute(VARIANT, ULONG, BSTR*) override { return E_NOTIMPL; }
  HRESULT Pack(IDispatch*, IDispatch*, BSTR) override { return E_NOTIMPL; }
  HRESULT Verify(IDispatch*, IDispatch*, BSTR) override { return E_NOTIMPL; }
  HRESULT DisplayCertificateExt(VARIANT, LONG) override { return E_NOTIMPL; }
  HRESULT Get(VARIANT, ULONG, ULONG, VARIANT*) override { return E_NOTIMPL; }
  HRESULT Certificate(ULONG, VARIANT, VARIANT, VARIANT, ULONG, VARIANT*) override { return E_NOTIMPL; }
  HRESULT ChangePasswordEx(VARIANT, VARIANT*) override { return E_NOTIMPL; }

  // Whether a named user gets a signing session.
  bool signs = true;
  // Whether nobody gets the company's session, as a company with a
  // certificate gives it.
  bool company_signs = false;
};

// FakeProtocolEngine::Add fills this by position, so a change in the order of the fields must be
// made there too.
struct AuditEntry {
  std::string object;
  // Receives the id argument of Add.
  ULONG right;
  CComVariant new_value;
  CComVariant old_value;
  // The session the entry was written for, held; none for nobody.
  CComPtr<IDispatch> session;
};

// Added entries are kept in call order. The methods that read or search answer E_NOTIMPL, so a
// test looks at entries itself.
class FakeProtocolEngine : public FakeEngine<kelo::protocol::IEngineProtocol> {
 public:
  HRESULT Open(VARIANT path) override;
  HRESULT Close() override {
    calls.push_back("Close");
    return S_OK;
  }
  HRESULT GetProtocols(IDispatch**) override { return E_NOTIMPL; }
  HRESULT GetEntryCount(ULONG*) override { return E_NOTIMPL; }
  HRESULT GetEntry(ULONG, IDispatch**) override { return E_NOTIMPL; }
  HRESULT Add(IDispatch* session, BSTR object, ULONG id, VARIANT new_value, VARIANT old_value,
              IDispatch** entry) override;
  HRESULT GetNext(IDispatch*, IDispatch**) override { return E_NOTIMPL; }
  HRESULT GetPrev(IDispatch*, IDispatch**) override { return E_NOTIMPL; }
  HRESULT SetRemark(IDispatch*, IDispatch*, BSTR) override { return E_NOTIMPL; }
  HRESULT Find(VARIANT, ULONG*) override { return E_NOTIMPL; }

  std::vector<AuditEntry> entries;
};

// The record database: opening and committing are counted.
class FakeDatabaseEngine : public FakeEngine<kelo::database::IEngineDatabase> {
 public:
  HRESULT Open(VARIANT path) override {
    // Each attempt is noted, also one that open_result makes fail or whose path is no BSTR.
    opened.push_back(CString(path.vt == VT_BSTR ? path.bstrVal : nullptr).GetString());
    return open_result;
  }
  HRESULT Close() override { return S_OK; }
  HRESULT GetDatabase(IDispatch**) override { return E_NOTIMPL; }
  HRESULT Commit() override {
    // Opening and committing are kept in opened and commits; neither adds a line to calls.
    ++commits;
    return S_OK;
  }
  HRESULT AddDevice(VARIANT, VARIANT, VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT DeleteDevice(VARIANT, VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT AddLink(VARIANT, VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT DeleteLink(VARIANT, VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT GetDevices(IDispatch**) override { return E_NOTIMPL; }
  HRESULT GetLinks(IDispatch**) override { return E_NOTIMPL; }
  HRESULT Exists(VARIANT) override { return E_NOTIMPL; }

  std::vector<std::string> opened;
  HRESULT open_result = S_OK;
  int commits = 0;
};

// An engine of no particular kind: the devices or data-stock engine of the
// care-taker's tests.
class FakePlainEngine : public FakeEngine<kelo::engines::IEngine> {};

// Serves engines by name from its own table and passes other names to a wrapped host, if there is
// one. Without a wrapped host, booting and shutting down succeed without doing anything.
class FakeEngineHost : public ComObject<kelo::engines::IEngines> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT put_LocaleID(ULONG) override { return S_OK; }
  HRESULT get_LocaleID(ULONG*) override { return S_OK; }
  // This and the next two reach only the wrapped host. Engines put in with Add are not told, so a
  // test that needs them booted must do it itself.
  HRESULT SetNoticeObject(IDispatch* notice) override { return inner_ ? inner_->SetNoticeObject(notice) : S_OK; }
  HRESULT BootUp() override { return inner_ ? inner_->BootUp() : S_OK; }
  HRESULT ShutDown() override { return inner_ ? inner_->ShutDown() : S_OK; }
  // Not passed on, even with a wrapped host.
  HRESULT Maintenance() override { return E_NOTIMPL; }
  // The added engines first, then those of the wrapped host.
  HRESULT GetEngine(BSTR name, IDispatch** engine) override;

  // A second engine under the same name replaces the first. engine must not be null, because
  // GetEngine takes a reference on whatever it finds here.
  void Add(const char16_t* name, IDispatch* engine) { engines_[name] = engine; }
  // Stands in front of a real host: it boots, shuts down and serves every
  // engine that was not added.
  void Wrap(kelo::engines::IEngines* inner) { inner_ = inner; }

 private:
  // Names must match exactly, case included. The table holds a reference to each engine for as
  // long as the host lives.
  std::map<std::u16string, CComPtr<IDispatch>> engines_;
  // Null until Wrap is called; the forwarding methods test for that.
  CComPtr<kelo::engines::IEngines> inner_;
};

}  // namespace kelo::app::testing
