// CCertificate: certificate files, system stores, PFX files and key blobs.
#include <algorithm>

#include "platform/base/winerror.h"
#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/file_bytes.h"
#include "platform/crypto/capi/pfx.h"
#include "platform/crypto/capi/system_cert_store.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/sys/last_error.h"
#include "platform/text/code_page.h"

namespace kelo::crypto {
namespace {

// Files that hold private keys stay the owner's.
constexpr unsigned kPrivateFileMode = 0600;
constexpr unsigned kPublicFileMode = 0644;

// "<function> failed with <code>", the code also the thread's last error.
void Fail(const char* function, HRESULT code) {
  SetLastError(static_cast<DWORD>(code));
  TraceFailure(function, code);
}

bool ReadFile(std::string_view path, std::size_t max_size, const char* what, std::vector<BYTE>* bytes) {
  HRESULT hr = ReadFileBytes(kelo::text::AnsiToUtf8(path), max_size, bytes);
  if (hr == CRYPT_E_ASN1_LARGE) {
    kelo::crypto::Trace("Unable to get size of %s file\n", what);
    return false;
  }
  if (FAILED(hr)) {
    Fail((std::string(what) + " - CreateFile").c_str(), hr);
    return false;
  }
  return true;
}

bool WriteFile(std::string_view path, std::span<const BYTE> bytes, unsigned mode, const char* what) {
  HRESULT hr = WriteFileBytes(kelo::text::AnsiToUtf8(path), bytes, mode);
  if (FAILED(hr)) {
    Fail((std::string(what) + " - WriteFile").c_str(), hr);
    return false;
  }
  return true;
}

bool PasswordFits(std::string_view password) {
  if (password.size() <= kMaxPfxPasswordLength) return true;
  kelo::crypto::Trace("Pwd to long\n");
  return false;
}

}  // namespace

bool CCertificate::LoadFromCerFile(std::string_view path) {
  certificate_.reset();
  std::vector<BYTE> bytes;
  if (path.empty() || !ReadFile(path, CertContext::kMaxEncodedSize, "Cer", &bytes)) return false;
  return CreateFromEncoded(bytes);
}

bool CCertificate::SaveToCerFile(std::string_view path) const {
  if (!certificate_ || path.empty()) return false;
  return WriteFile(path, certificate_->encoded(), kPublicFileMode, "Cer");
}

bool CCertificate::AddToStore(DWORD flags, std::string_view store_name) const {
  if (!certificate_) return false;
  if (SystemStoreFolder(flags, store_name).empty()) {
    Fail("CertOpenStore", E_INVALIDARG);
    return false;
  }
  if (HRESULT hr = AddToSystemStore(flags, store_name, *certificate_); FAILED(hr)) {
    SetLastError(static_cast<DWORD>(hr));
    if (hr == CRYPT_E_NOT_FOUND) TraceFailure("CertOpenStore", hr);
    else kelo::crypto::Trace("CertAddEncodedCertificateToStorefailed with %x\n", static_cast<unsigned>(hr));
    return false;
  }
  return true;
}

bool CCertificate::ImportPfx(std::span<const BYTE> blob, const char* password) {
  Reset();
  if (blob.empty() || !password || !PasswordFits(password)) return false;
  std::vector<PfxEntry> entries;
  if (HRESULT hr = kelo::crypto::ImportPfx(blob, password, &entries); FAILED(hr)) {
    Fail("PFXImportCertStore", hr);
    return false;
  }
  if (entries.empty()) {
    Fail("CertEnumCertificatesInStore", CRYPT_E_NOT_FOUND);
    return false;
  }
  certificate_ = entries.front().certificate;
  if (!entries.front().private_key) {
    Fail("CryptAcquireCertificatePrivateKey", CRYPT_E_NO_KEY_PROPERTY);
    return false;
  }
  // The key ends in a verification context that lives as long as the
  // object.
  CCipherData::AcquireContext(context_, CCipherData::kVerifyContext);
  if (!context_.provider()) return false;
  context_.provider()->SetUserKey(AT_SIGNATURE, entries.front().private_key);
  return true;
}

bool CCertificate::ImportPfxFile(std::string_view path, const char* password) {
  Reset();
  std::vector<BYTE> bytes;
  if (path.empty() || !password || !ReadFile(path, kMaxPfxSize, "Pfx", &bytes)) return false;
  return ImportPfx(bytes, password);
}

bool CCertificate::ExportPfxFile(std::string_view path, const char* password) const {
  RsaKeyPtr key = GetPrivateKey();
  if (path.empty() || !password || !certificate_ || !key || !PasswordFits(password)) return false;
  std::vector<BYTE> pfx;
  if (HRESULT hr = ExportPfx(*certificate_, *key, password, {}, &pfx); FAILED(hr)) {
    Fail("PFXExportCertStore", hr);
    return false;
  }
  return WriteFile(path, pfx, kPrivateFileMode, "Pfx");
}

std::vector<BYTE> CCertificate::ExportKey(std::string_view pass_phrase) const {
  if (!context_.provider()) return {};
  return CCipherData::ExportKeyBlob(context_.provider(), pass_phrase);
}

bool CCertificate::ExportKeyFile(std::string_view path, std::string_view pass_phrase) const {
  if (path.empty() || !context_.provider()) return false;
  std::vector<BYTE> blob = ExportKey(pass_phrase);
  if (blob.empty()) return false;
  return WriteFile(path, blob, kPrivateFileMode, "Key");
}

bool CCertificate::ImportKey(std::span<const BYTE> blob, std::string_view pass_phrase, KeyBlobFormat* format) {
  if (blob.empty()) return false;
  RsaKeyPtr key;
  if (HRESULT hr = OpenPrivateKey(blob, pass_phrase, &key, format); FAILED(hr)) {
    Fail("CryptImportKey", hr);
    return false;
  }
  return TakeKey(std::move(key));
}

bool CCertificate::ImportKeyFile(std::string_view path, std::string_view pass_phrase, KeyBlobFormat* format) {
  std::vector<BYTE> bytes;
  if (path.empty() || !ReadFile(path, kMaxKeyBlobSize, "Key", &bytes)) return false;
  return ImportKey(bytes, pass_phrase, format);
}

}  // namespace kelo::crypto
