// A signer for the PDF writer's tests: a test authority and a user it
// issued (3072-bit keys, made once per test program by the crypto layer),
// and a security session over them whose message object is the crypto
// layer's detached CMS message, the core the security engine's message
// object is built on. The session can be told to hand out no message
// object, as a session without the right to sign does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/contracts/security_interfaces.h"
#include "platform/atl/ccombstr.h"
#include "platform/com/com_object.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/certificate/variant_bytes.h"
#include "platform/crypto/security/certificate_store.h"
#include "platform/crypto/security/security_message.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/oleaut/variant.h"

namespace kelo::pdf::testing {

using kelo::crypto::CCertificate;

struct SigningKeys {
  CCertificate authority;
  CCertificate user;
};

inline const SigningKeys& Signer() {
  static const std::unique_ptr<SigningKeys> keys = [] {
    auto made = std::make_unique<SigningKeys>();
    EXPECT_TRUE(made->authority.Create("CN=\"PDF Test Authority\"", 0, nullptr, true));
    EXPECT_TRUE(made->user.Create("CN=\"M\xFCller Anna\"", 0, &made->authority, false));
    return made;
  }();
  return *keys;
}

inline std::vector<BYTE> Encoded(const CCertificate& certificate) {
  const auto encoded = certificate.GetCertContext()->encoded();
  return std::vector<BYTE>(encoded.begin(), encoded.end());
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The interface called by its virtual functions only, never by name.
template <class Interface>
class EarlyBound : public ComObject<Interface> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
};

class TestSecurityMessage : public EarlyBound<kelo::security::ISecurityMessage> {
 public:
  // A message that announces `announced_size` (when not 0) in place of the
  // size it will have.
  TestSecurityMessage(const CCertificate& signer, const CCertificate* issuer, ULONG announced_size)
      : announced_size_(announced_size) {
    if (issuer != nullptr) store_.Add(issuer->GetCertContext());
    store_.Add(signer.GetCertContext());
    message_.Bind(signer, &store_);
  }

  HRESULT Hash(VARIANT data) override {
    const std::optional<std::vector<BYTE>> bytes = kelo::crypto::BytesOfVariant(data);
    if (!bytes || bytes->empty()) return E_FAIL;
    return message_.Hash(*bytes);
  }
  HRESULT GetData(VARIANT* data) override {
    std::vector<BYTE> value;
    if (data == nullptr || FAILED(message_.GetData(&value))) return E_FAIL;
    VariantClear(data);
    return kelo::corelib::CComSafeArrayExt::FromBytes(data, value.data(), static_cast<ULONG>(value.size())) ? S_OK : E_FAIL;
  }
  HRESULT GetSize(ULONG* size) override {
    DWORD value = 0;
    if (size == nullptr || !message_.IsBound() || FAILED(message_.GetSize(&value))) return E_FAIL;
    *size = announced_size_ != 0 ? announced_size_ : value;
    return S_OK;
  }

 private:
  const ULONG announced_size_;
  kelo::crypto::security::CCertificateStore store_;
  kelo::crypto::security::CSecurityMessage message_;
};

class TestSecuritySession : public EarlyBound<kelo::security::ISecuritySession2> {
 public:
  // Without a signer the session has no key; without `may_sign` it hands
  // out no message object.
  TestSecuritySession(const CCertificate* signer, const CCertificate* issuer, std::string name, bool may_sign,
                      ULONG announced_size = 0)
      : signer_(signer), issuer_(issuer), name_(std::move(name)), may_sign_(may_sign), announced_size_(announced_size) {}

  HRESULT GetCertificates(VARIANT*) override { return E_NOTIMPL; }
  HRESULT Clearing(VARIANT) override { return E_NOTIMPL; }
  HRESULT Sign(VARIANT, VARIANT*) override { return E_NOTIMPL; }
  HRESULT GetKeyBlockLength(ULONG* length) override {
    if (signer_ == nullptr || length == nullptr) return E_FAIL;
    *length = static_cast<ULONG>(signer_->GetPublicKeyLengthBytes());
    return S_OK;
  }
  HRESULT GetName(BSTR* name) override {
    if (name == nullptr) return E_INVALIDARG;
    *name = CComBSTR(name_.c_str()).Detach();
    return S_OK;
  }
  HRESULT GetObject(ULONG type, ULONG, VARIANT* object) override {
    if (object == nullptr) return E_INVALIDARG;
    if (signer_ == nullptr || !may_sign_ || type != kelo::security::cesotMessage) return E_FAIL;
    CComPtr<TestSecurityMessage> message = MakeComObject<TestSecurityMessage>(*signer_, issuer_, announced_size_);
    VariantClear(object);
    object->vt = VT_DISPATCH;
    object->pdispVal = static_cast<kelo::security::ISecurityMessage*>(message.Detach());
    return S_OK;
  }

 private:
  const CCertificate* signer_;
  const CCertificate* issuer_;
  std::string name_;
  bool may_sign_;
  ULONG announced_size_;
};

}  // namespace kelo::pdf::testing
