// Keys, trusted issuers and a password host that the security engine's tests
// and the tests of the dialogs that sign share: a test authority that
// stands in for the built-in issuers, a company it issued and a user the
// company issued, each made once per test program.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "contracts/security_interfaces.h"
#include "corelib/storage_client/kelo_storage.h"
#include "engines/security/trusted_issuers.h"
#include "platform/com/com_object.h"
#include "platform/crypto/certificate/certificate.h"
#include "store/kelo_store_password.h"

namespace kelo::security::fixtures {

using kelo::crypto::CCertificate;

inline constexpr char kCompanyPassword[] = "Soci\xE9t\xE9-2026";
inline constexpr char kUserPassword[] = "Doe-John-42";

// Keys are made once per test program: making one takes a while.
struct TestKeys {
  CCertificate authority;  // stands in for the built-in issuers, with its key
  CCertificate company;    // issued by the authority
  CCertificate user;       // issued by the company
};

inline const TestKeys& Keys() {
  static const std::unique_ptr<TestKeys> keys = [] {
    auto made = std::make_unique<TestKeys>();
    EXPECT_TRUE(made->authority.Create("CN=\"Test Authority\"", 0, nullptr, true));
    EXPECT_TRUE(made->company.Create("O=Cabinet Test", 0, &made->authority, true));
    EXPECT_TRUE(made->user.Create("CN=\"Doe John\"", 0, &made->company, false));
    return made;
  }();
  return *keys;
}

// A certificate of the test keys on its own, with its key when asked.
inline CCertificate CopyOf(const CCertificate& original, bool with_key) {
  CCertificate copy;
  EXPECT_TRUE(copy.CreateFromEncoded(original.GetCertContext()->encoded()));
  if (with_key) {
    EXPECT_TRUE(copy.ImportKey(original.ExportKey("copy"), "copy"));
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

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (dispid != DISPID_CRYPTO_ENGINE_EVENTS_ON_REQUEST_DATA || params == nullptr || params->cArgs != 1 ||
        params->rgvarg[0].vt != VT_DISPATCH)
      return E_INVALIDARG;
    CKeloStoreFilePassWord form{CKeloStorage(params->rgvarg[0].pdispVal)};
    if (!form.HasNode()) return E_INVALIDARG;
    delays.push_back(form.GetDelay());
    const std::string& answer = answers.empty() ? std::string() : answers[std::min<std::size_t>(forms, answers.size() - 1)];
    ++forms;
    CKeloStorage storage = form.GetStorage();
    if (storage.GetProperty(CKeloStoreFilePassWord::NEW_PASSWORD, sofNoCreate).IsValid()) {
      storage.GetProperty(CKeloStoreFilePassWord::NEW_PASSWORD, sofNoCreate).SetValueString(new_password.c_str(), false, true);
      storage.GetProperty(CKeloStoreFilePassWord::REPETITION, sofNoCreate).SetValueString(repetition.c_str(), false, true);
    }
    // A form for a first password asks for no current one.
    if (!storage.GetProperty(CKeloStoreFilePassWord::PASSWORD, sofNoCreate).IsValid()) return S_OK;
    return form.SetPassword(answer.c_str()) ? S_OK : E_FAIL;
  }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == DIID__IEngineSecurityEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

}  // namespace kelo::security::fixtures
