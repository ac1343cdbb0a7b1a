// What the security engine's tests and the tests of the dialogs that sign
// share: a test authority that stands in for the built-in issuers, a
// company it issued and a user the company issued (made once per build,
// signing_people_files.h), a host that fills the engine's password forms,
// and a fixture with a real user file made by the user engine module,
// holding the company and the user with their keys sealed in their strong
// rooms, on an installation of its own (where an installation's issuer is
// made when a test needs one).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/contracts/engine_ids.h"
#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/security/com_engine_security.h"
#include "engines/security/strong_room_keys.h"
#include "engines/security/testing/signing_people_files.h"
#include "engines/security/trusted_issuers.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/testing/own_installation.h"
#include "platform/sys/testing/temp_folder.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::security::fixtures {

namespace fs = std::filesystem;
using kelo::crypto::CCertificate;
using kelo::sys::testing::TempFolder;

struct TestKeys {
  CCertificate authority;  // stands in for the built-in issuers, with its key
  CCertificate company;    // issued by the authority
  CCertificate user;       // issued by the company
  std::vector<BYTE> company_sealed;  // the company's key under kCompanyPassword
  std::vector<BYTE> user_sealed;     // the user's key under kUserPassword
};

namespace detail {

inline std::vector<BYTE> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One person of the build's folder with its key; false when a file is
// missing or does not read.
inline bool LoadPerson(const fs::path& base, CCertificate& certificate) {
  return certificate.CreateFromEncoded(ReadBytes(base.string() + ".cer")) &&
         certificate.ImportKey(ReadBytes(base.string() + ".key"), kKeyFilePassPhrase);
}

// The people the build made, when they are all there and the certificates
// are still good for a month.
inline std::unique_ptr<TestKeys> LoadMade() {
  const fs::path folder = fs::path(KELO_TEST_FIXTURE_DIR) / "signing-people";
  if (!fs::exists(folder / kSigningPeopleMade)) return nullptr;
  auto keys = std::make_unique<TestKeys>();
  if (!LoadPerson(folder / kSigningPeople[0].file, keys->authority) ||
      !LoadPerson(folder / kSigningPeople[1].file, keys->company) ||
      !LoadPerson(folder / kSigningPeople[2].file, keys->user))
    return nullptr;
  keys->company_sealed = ReadBytes(folder / (std::string(kSigningPeople[1].file) + ".sealed"));
  keys->user_sealed = ReadBytes(folder / (std::string(kSigningPeople[2].file) + ".sealed"));
  if (keys->company_sealed.empty() || keys->user_sealed.empty()) return nullptr;
  for (const CCertificate* certificate : {&keys->authority, &keys->company, &keys->user})
    if (certificate->GetDaysToExpiry() < 31) return nullptr;
  return keys;
}

// The same people made in this process, for a tree whose folder is missing
// or out of date.
inline std::unique_ptr<TestKeys> MakeHere() {
  auto made = std::make_unique<TestKeys>();
  EXPECT_TRUE(made->authority.Create(kSigningPeople[0].subject, 0, nullptr, kSigningPeople[0].ca));
  EXPECT_TRUE(made->company.Create(kSigningPeople[1].subject, 0, &made->authority, kSigningPeople[1].ca));
  EXPECT_TRUE(made->user.Create(kSigningPeople[2].subject, 0, &made->company, kSigningPeople[2].ca));
  made->company_sealed = SealedQuickly(made->company, kCompanyPassword);
  made->user_sealed = SealedQuickly(made->user, kUserPassword);
  return made;
}

}  // namespace detail

inline const TestKeys& Keys() {
  static const std::unique_ptr<TestKeys> keys = [] {
    std::unique_ptr<TestKeys> made = detail::LoadMade();
    return made ? std::move(made) : detail::MakeHere();
  }();
  return *keys;
}

// A certificate of the test keys on its own, with its key when asked.
inline CCertificate CopyOf(const CCertificate& original, bool with_key) {
  CCertificate copy;
  EXPECT_TRUE(copy.CreateFromEncoded(original.GetCertContext()->encoded()));
  if (with_key) {
    EXPECT_TRUE(copy.TakeKey(original.GetPrivateKey()));
  }
  return copy;
}

// The test authority as the only trusted issuer, able to issue.
inline CTrustedIssuers TestIssuers() {
  std::vector<CCertificate> issuers;
  issuers.push_back(CopyOf(Keys().authority, true));
  return CTrustedIssuers(std::move(issuers));
}

// The host's side of OnRequestData: fills every password form with the
// next answer (the last one repeats) and remembers the forms' delays.
class PasswordHost : public ComObject<IDispatch> {
 public:
  std::vector<std::string> answers;
  // Typed as the new password and its repetition into forms that ask one.
  std::string new_password;
  std::string repetition;
  std::vector<ULONG> delays;
  std::vector<LONG> hints_given;  // 1 when the form carried a hint
  int forms = 0;
  // Runs while a form is asked, as the loop of a form's dialog runs what
  // waits meanwhile; none by default.
  std::function<void()> while_asked;

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (dispid != DISPID_CRYPTO_ENGINE_EVENTS_ON_REQUEST_DATA || params == nullptr || params->cArgs != 1 ||
        params->rgvarg[0].vt != VT_DISPATCH)
      return E_INVALIDARG;
    kelo::store::CKeloStoreFilePassWord form{kelo::corelib::CKeloStorage(params->rgvarg[0].pdispVal)};
    if (!form.HasNode()) return E_INVALIDARG;
    delays.push_back(form.GetDelay());
    if (while_asked) while_asked();
    const std::string& answer = answers.empty() ? std::string() : answers[std::min<std::size_t>(forms, answers.size() - 1)];
    ++forms;
    kelo::corelib::CKeloStorage storage = form.GetStorage();
    if (storage.GetProperty(kelo::store::CKeloStoreFilePassWord::NEW_PASSWORD, kelo::storage::sofNoCreate).IsValid()) {
      storage.GetProperty(kelo::store::CKeloStoreFilePassWord::NEW_PASSWORD, kelo::storage::sofNoCreate).SetValueString(new_password.c_str(), false, true);
      storage.GetProperty(kelo::store::CKeloStoreFilePassWord::REPETITION, kelo::storage::sofNoCreate).SetValueString(repetition.c_str(), false, true);
    }
    // A form for a first password asks for no current one.
    if (!storage.GetProperty(kelo::store::CKeloStoreFilePassWord::PASSWORD, kelo::storage::sofNoCreate).IsValid()) return S_OK;
    return form.SetPassword(answer.c_str()) ? S_OK : E_FAIL;
  }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__IEngineSecurityEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

class SigningPeopleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    path_ = folder_.path() / "users.vus";
    ASSERT_EQ(CoCreateInstance(kelo::user::CLSID_ComEngineUser, nullptr, CLSCTX_ALL, kelo::user::IID_IEngineUser,
                               reinterpret_cast<void**>(&users_)),
              S_OK);
    ASSERT_EQ(users_->Open(CComVariant(path_.c_str())), S_OK);
    MakeCompany();
    MakeUser();
    ASSERT_EQ(users_->Commit(), S_OK);

    engine_ = MakeComObject<CComEngineSecurity>();
    engine_->TrustIssuers(TestIssuers());
    host_ = MakeComObject<PasswordHost>();
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(engine_->FindConnectionPoint(DIID__IEngineSecurityEvents, &point), S_OK);
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(host_.Get()), &cookie_), S_OK);
  }
  void TearDown() override {
    engine_.Release();
    company_ = kelo::corelib::CKeloStorage();
    user_ = kelo::corelib::CKeloStorage();
    if (users_) users_->Close();
    users_.Release();
  }

  void MakeCompany() {
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->GetCompany(&made), S_OK);
    kelo::store::CKeloStoreCompany company{kelo::corelib::CKeloStorage(made.Get())};
    company.SetPropertyText(kelo::store::CKeloStoreCompany::NAME, "Cabinet Test", false);
    kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStrongRoom> room = company.GetStrongRoom(true, false);
    ASSERT_TRUE(CStrongRoomKeys::StoreCertificate(room.Get(), Keys().company));
    ASSERT_TRUE(CStrongRoomKeys::StoreKeyBlob(room.Get(), Keys().company_sealed));
    company_ = company.GetStorage();
  }

  void MakeUser() {
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->CreateUser(&made), S_OK);
    kelo::store::CKeloStoreUser user{kelo::corelib::CKeloStorage(made.Get())};
    user.SetPropertyText(kelo::store::CKeloStoreUser::LAST_NAME, "Doe", false);
    user.SetPropertyText(kelo::store::CKeloStoreUser::FIRST_NAME, "John", false);
    ASSERT_TRUE(user.SetMustChangePassword(false, false));
    CComVariant result, hint;
    ASSERT_EQ(users_->Validate(made.Get(), &result, &hint), S_OK);
    kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStrongRoom> room = user.GetStrongRoom(true, false);
    ASSERT_TRUE(CStrongRoomKeys::StoreCertificate(room.Get(), Keys().user));
    ASSERT_TRUE(CStrongRoomKeys::StoreKeyBlob(room.Get(), Keys().user_sealed));
    user_ = user.GetStorage();
  }

  // The session the security engine hands out, or none.
  CComPtr<ISecuritySession2> Session(const kelo::corelib::CKeloStorage& company, const kelo::corelib::CKeloStorage& user,
                                     HRESULT expected = S_OK) {
    CComPtr<IDispatch> made;
    EXPECT_EQ(engine_->GetSession(company.IsValid() ? company.GetDispatch() : nullptr,
                                  user.IsValid() ? user.GetDispatch() : nullptr, &made),
              expected);
    CComPtr<ISecuritySession2> session;
    if (made) made->QueryInterface(IID_ISecuritySession2, reinterpret_cast<void**>(&session));
    return session;
  }

  // First, so that it outlives everything the test made under it.
  kelo::crypto::testing::OwnInstallation installation_;
  TempFolder folder_{"kelo_signing_people"};
  fs::path path_;
  CComPtr<kelo::user::IEngineUser> users_;
  CComPtr<CComEngineSecurity> engine_;
  CComPtr<PasswordHost> host_;
  DWORD cookie_ = 0;
  kelo::corelib::CKeloStorage company_;
  kelo::corelib::CKeloStorage user_;
};

}  // namespace kelo::security::fixtures
