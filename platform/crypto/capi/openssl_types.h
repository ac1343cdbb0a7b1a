// Owning pointers for the OpenSSL objects the library works with. Only the
// library's own sources include this header; its interface keeps OpenSSL
// types behind opaque pointers.
#pragma once

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <memory>
#include <span>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::crypto {

template <auto Free>
struct OpenSslDeleter {
  template <typename T>
  void operator()(T* object) const {
    Free(object);
  }
};

using PkeyPtr = std::unique_ptr<EVP_PKEY, OpenSslDeleter<EVP_PKEY_free>>;
using PkeyContextPtr = std::unique_ptr<EVP_PKEY_CTX, OpenSslDeleter<EVP_PKEY_CTX_free>>;
using MdPtr = std::unique_ptr<EVP_MD, OpenSslDeleter<EVP_MD_free>>;
using MdContextPtr = std::unique_ptr<EVP_MD_CTX, OpenSslDeleter<EVP_MD_CTX_free>>;
using CipherPtr = std::unique_ptr<EVP_CIPHER, OpenSslDeleter<EVP_CIPHER_free>>;
using CipherContextPtr = std::unique_ptr<EVP_CIPHER_CTX, OpenSslDeleter<EVP_CIPHER_CTX_free>>;
using X509Ptr = std::unique_ptr<X509, OpenSslDeleter<X509_free>>;
using X509SigPtr = std::unique_ptr<X509_SIG, OpenSslDeleter<X509_SIG_free>>;
using Pkcs8Ptr = std::unique_ptr<PKCS8_PRIV_KEY_INFO, OpenSslDeleter<PKCS8_PRIV_KEY_INFO_free>>;
using Pkcs12Ptr = std::unique_ptr<PKCS12, OpenSslDeleter<PKCS12_free>>;
using CmsPtr = std::unique_ptr<CMS_ContentInfo, OpenSslDeleter<CMS_ContentInfo_free>>;
using BioPtr = std::unique_ptr<BIO, OpenSslDeleter<BIO_free_all>>;
using BignumPtr = std::unique_ptr<BIGNUM, OpenSslDeleter<BN_clear_free>>;

// DER bytes of an object through its i2d function; empty on failure.
template <typename T, typename Encode>
std::vector<BYTE> ToDer(const T* object, Encode encode) {
  int size = encode(object, nullptr);
  if (size <= 0) return {};
  std::vector<BYTE> der(static_cast<std::size_t>(size));
  unsigned char* out = der.data();
  if (encode(object, &out) != size) return {};
  return der;
}

// Reads one whole DER object through its d2i function into an owning
// pointer; trailing bytes make the input invalid (null).
template <typename Ptr, typename Decode>
Ptr FromDer(std::span<const BYTE> der, Decode decode) {
  Ptr object;
  if (der.empty() || der.size() > 0x7FFFFFFFu) return object;
  const unsigned char* in = der.data();
  object.reset(decode(nullptr, &in, static_cast<long>(der.size())));
  if (object && in != der.data() + der.size()) object.reset();
  return object;
}

}  // namespace kelo::crypto
