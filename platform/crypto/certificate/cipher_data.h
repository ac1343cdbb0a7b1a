// CCipherData: one document, typically a configuration in the XML storage
// format, held plain or sealed (see kelo_seal.h), and the static helpers
// the certificate class and other parts of the system are built on:
// provider contexts, hashes with a fallback, keys by a length ladder, hash
// values, signature identifiers, hexadecimal and X.500 name texts, digests
// as text and password-protected key blobs.
//
// A CCipherData is shared through std::shared_ptr and used by one thread
// at a time. Helpers report failures by their result and one trace line.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/crypto/capi/crypt_hash_handle.h"
#include "platform/crypto/capi/crypt_key_handle.h"
#include "platform/crypto/capi/key_blob.h"
#include "platform/crypto/certificate/crypt_context.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::crypto {

class CCipherData {
 public:
  // Kinds of document; other values are kept but mean nothing here.
  static constexpr LONG kKindUnknown = 0;
  static constexpr LONG kKindSealed = 1;
  static constexpr LONG kKindPlain = 2;

  // Context modes of AcquireContext.
  static constexpr int kVerifyContext = 1;
  static constexpr int kChooseContext = 2;  // mode 1 here
  static constexpr int kTemporaryContainer = 3;

  // GenerateKey's answer when no key could be made.
  static constexpr WORD kNoKey = 0xFFFF;

  CCipherData();
  virtual ~CCipherData() = default;

  // A text (in the ANSI code page, no terminator) or a byte array; other
  // VARIANTs change nothing. An empty text or array leaves no bytes. (A
  // stream object is read by its caller, which hands the bytes to SetData:
  // the storage layer stands above this library.)
  void SetFromVariant(const VARIANT& value, LONG kind);
  // Copies non-empty bytes; empty ones change nothing.
  void SetData(std::span<const BYTE> bytes, LONG kind);
  // Shares the bytes without a copy; null changes nothing.
  void SetData(std::shared_ptr<std::vector<BYTE>> data, LONG kind);

  bool IsEmpty() const { return !data_ || data_->empty(); }
  const BYTE* GetData() const { return IsEmpty() ? nullptr : data_->data(); }
  ULONG GetSize() const { return data_ ? static_cast<ULONG>(data_->size()) : 0; }
  const std::shared_ptr<std::vector<BYTE>>& data() const { return data_; }
  LONG kind() const { return kind_; }

  bool HasPendingData() const { return pending_ && !IsEmpty(); }
  void ClearPending() { pending_ = false; }

  // Plain when "<KeloStorage" or "<Data:Data>" (any case) starts within the
  // first 1024 bytes and before the first zero byte; sealed otherwise.
  // Nothing changes without data.
  void DetectKind();
  // Seals (1) or unseals (2) as needed; other kinds are only stored. False
  // when sealing or unsealing fails; the kind then stays. Sealing is under
  // the installation's pair; unsealing also opens a block of the pair all
  // builds once shared (kelo_seal_decrypt.h), and then says so.
  bool SetKind(LONG kind);
  bool Seal();
  bool Unseal();
  // The last unsealing opened the block only under the former shared pair:
  // whoever keeps the document seals it anew.
  bool WasSealedUnderFormerKey() const { return former_key_; }

  // The file's document with its kind detected; with `make_plain` unsealed,
  // or none when that fails. A file sealed under the former shared pair is
  // sealed anew in place (under the installation's pair, its mode kept)
  // once it has been read. An empty path gives none, an empty file an
  // empty document. The path is an ANSI text.
  static std::shared_ptr<CCipherData> LoadFromFile(std::string_view path, bool make_plain);

  // --- Helpers -------------------------------------------------------------

  // Mode 1: a verification context on the first provider of the table that
  // opens. Mode 3: a new temporary container named by a GUID. Mode 2 is
  // mode 1 here. The caller tests context.provider().
  static void AcquireContext(CCryptContext& context, int mode);
  // Destroys the hash held, then creates one: with algorithm 0 SHA-256 and
  // else SHA-1. Answers the algorithm made, 0 on failure.
  static ALG_ID CreateHash(const ProviderPtr& provider, std::unique_ptr<CryptHashHandle>& hash, ALG_ID algorithm);
  // A key pair (AT_SIGNATURE, AT_KEYEXCHANGE, CALG_RSA_SIGN, CALG_RSA_KEYX)
  // or an AES key. The upper 16 bits of the flags are a length; without one
  // the lengths 3072 and 2048 and then the provider's default (3072) are
  // tried. Answers the length, 0 for the default, kNoKey on failure. Keys
  // of fewer than 2048 bits are never made.
  static WORD GenerateKey(const ProviderPtr& provider, std::unique_ptr<CryptKeyHandle>& key, ALG_ID algorithm,
                          DWORD flags);
  static bool SetHashValue(CryptHashHandle& hash, std::span<const BYTE> value);
  static std::vector<BYTE> GetHashValue(CryptHashHandle& hash);
  // The hash of a signature algorithm's identifier; 0 when none.
  static ALG_ID AlgIdFromOid(std::string_view oid);
  // Two upper-case digits a byte; a blank before each byte whose index is a
  // non-zero multiple of the interval (0xFFFFFFFF, as -1, writes none).
  static std::string FormatHex(std::span<const BYTE> bytes, UINT interval);
  // Appends ",KEY=\"VALUE\"" (no comma first), a quote in the value
  // doubled; nothing for an empty key or value.
  static void AppendNamePart(std::string& text, std::string_view value, std::string_view key);
  static std::string MakeX500Name(std::string_view common_name, std::string_view organization,
                                  std::string_view locality, std::string_view country);
  // Digests as FormatHex text without blanks; empty on failure. A read
  // error ends the file's digest early, over the bytes read so far.
  static std::string HashFile(std::string_view path, ALG_ID algorithm);
  static std::string HashData(std::span<const BYTE> bytes, ALG_ID algorithm);
  // The provider's signature key (else its exchange key) sealed under the
  // pass phrase (see key_blob.h); empty on failure.
  static std::vector<BYTE> ExportKeyBlob(const ProviderPtr& provider, std::string_view pass_phrase);
  // Opens a blob of either form into the provider as its signature key;
  // `format` tells which form it was.
  static bool ImportKeyBlob(const ProviderPtr& provider, std::span<const BYTE> blob, std::string_view pass_phrase,
                            KeyBlobFormat* format = nullptr);
  static void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));

 private:
  LONG kind_ = kKindUnknown;
  std::shared_ptr<std::vector<BYTE>> data_;
  bool pending_ = true;
  bool former_key_ = false;
};

}  // namespace kelo::crypto
