// The auditors' and working sets' test fixture: stand-ins of the user and
// audit-trail engines behind a host of their own, and the rights of one
// session (a named user, nobody, or no session) read from the session's
// rights words as the application reads them: the low 16 bits grant a
// right, the high 16 bits audit it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/contracts/engine_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/engine_services.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/user_rights.h"
#include "platform/atl/ccombstr.h"

namespace kelo::configurators::test {

using kelo::app::testing::AuditEntry;
using kelo::app::testing::FakeEngineHost;
using kelo::app::testing::FakeProtocolEngine;
using kelo::app::testing::FakeUserEngine;
using kelo::app::testing::FakeUserSession;

inline constexpr ULONG kGranted = 0x1;
inline constexpr ULONG kGrantedAndAudited = 0x10001;

// A user engine that answers which operations it allows on any storage.
class OperationsUserEngine : public FakeUserEngine {
 public:
  HRESULT GetPossibleOperations(IDispatch*, ULONG* operations) override {
    if (operations) *operations = allowed;
    return S_OK;
  }
  ULONG allowed = 0;
};

class SessionRights : public kelo::app::IUserRights {
 public:
  bool IsRightEnabled(LPCWSTR object, DWORD right, bool) override { return (Word(object, right) & 0xFFFF) != 0; }
  bool IsAuditEnabled(LPCWSTR object, DWORD right) override { return Word(object, right) > 0xFFFF; }
  bool Login() override { return false; }
  kelo::user::IUserSession* GetUserSession() override { return session ? session.Get() : nullptr; }
  CString GetUserNameA() override { return session ? CString(session->name.c_str()) : CString(); }

  // Each right of the object gets `word`.
  void Set(LPCSTR object, std::initializer_list<ULONG> rights, ULONG word) {
    for (ULONG right : rights) session->rights[{object, right}] = word;
  }

  CComPtr<FakeUserSession> session = MakeComObject<FakeUserSession>();

 private:
  ULONG Word(LPCWSTR object, DWORD right) {
    if (!session) return 0;
    ULONG word = 0;
    return SUCCEEDED(session->Get(CComBSTR(object), right, &word)) ? word : 0;
  }
};

class AuditFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    host_->Add(kelo::engines::kProgIdEngineProtocol, protocol_.Get());
    rights_.session->name = "Doe, John";
    users_->AddUser("John", "John", "Doe");
  }

  // A storage of the test's own with the properties (id, text).
  static kelo::corelib::CKeloStorage Object(LPCSTR name, std::initializer_list<std::pair<ULONG, LPCSTR>> properties) {
    kelo::corelib::CKeloStorage root = kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter);
    kelo::corelib::CKeloStorage object = root.CreateStorage(name);
    for (const auto& [id, text] : properties) object.CreateProperty(id).SetValueString(text, false, true);
    return object;
  }
  static std::string Text(const CComVariant& state, ULONG id) {
    if (state.vt != VT_DISPATCH || state.pdispVal == nullptr) return "<none>";
    return kelo::corelib::CKeloStorage(state.pdispVal).GetProperty(id, kelo::storage::sofNoCreate).Build().GetString();
  }
  static std::string NameOf(const CComVariant& state) {
    if (state.vt != VT_DISPATCH || state.pdispVal == nullptr) return "<none>";
    return kelo::corelib::CKeloStorage(state.pdispVal).GetName().GetString();
  }
  const std::vector<AuditEntry>& Entries() const { return protocol_->entries; }

  kelo::app::testing::TemporaryProfile profile_;
  CComPtr<FakeEngineHost> host_ = MakeComObject<FakeEngineHost>();
  CComPtr<OperationsUserEngine> users_ = MakeComObject<OperationsUserEngine>();
  CComPtr<FakeProtocolEngine> protocol_ = MakeComObject<FakeProtocolEngine>();
  kelo::app::CEngineServices engines_{host_.Get()};
  SessionRights rights_;
};

}  // namespace kelo::configurators::test
