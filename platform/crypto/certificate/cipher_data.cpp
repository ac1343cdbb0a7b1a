/*
 * Holds one document as bytes that are either sealed or plain, converts between the two, and
 * offers static helpers for provider contexts, hashes, keys, name texts and digests. Loading reads
 * the file and, on request, works out its form from the first bytes and unseals it; a file that
 * opened only under the former pair is then written back sealed anew. Conversions replace the
 * shared byte vector instead of editing it, so other holders keep the old bytes. The digest
 * helpers chain the others: acquire a context, create a hash on its provider, feed it, then format
 * the value.
 */
#include "platform/crypto/certificate/cipher_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>

#include "platform/crypto/capi/algorithms.h"
#include "platform/crypto/capi/crypt_trace.h"
#include "platform/crypto/capi/file_bytes.h"
#include "platform/crypto/capi/hex_text.h"
#include "platform/crypto/capi/random_guid.h"
#include "platform/crypto/certificate/kelo_seal_decrypt.h"
#include "platform/crypto/certificate/kelo_seal_encrypt.h"
#include "platform/crypto/certificate/variant_bytes.h"
#include "platform/sys/last_error.h"
#include "platform/text/code_page.h"

namespace kelo::crypto {
namespace {

// The window limits where a marker may start, not where it ends: one starting at offset 1023 is
// still compared in full beyond it.
constexpr std::size_t kPlainMarkerWindow = 1024;
constexpr std::string_view kPlainMarkers[] = {"<KeloStorage", "<Data:Data>"};
constexpr std::size_t kFileChunk = 32768;
// Documents are configurations and records; nothing of the system comes
// near this size.
constexpr std::size_t kMaxDocumentSize = 512u * 1024 * 1024;
// Order matters: GenerateKey answers with the first length that works.
constexpr WORD kKeyLadder[] = {3072, 2048};

// Needs at <= data.size(), since the unsigned subtraction would otherwise wrap to a huge rest and
// let the loop read past the end. IsPlainDocument keeps to this by staying below its window.
bool MatchesAt(std::span<const BYTE> data, std::size_t at, std::string_view marker) {
  if (data.size() - at < marker.size()) return false;
  for (std::size_t i = 0; i < marker.size(); ++i)
    if (kelo::text::ToUpperAnsi(static_cast<char>(data[at + i])) != kelo::text::ToUpperAnsi(marker[i]))
      return false;
  return true;
}

bool IsPlainDocument(std::span<const BYTE> data) {
  const std::size_t window = std::min(data.size(), kPlainMarkerWindow);
  // A UTF-16 document that starts with "<" has a zero among its first two bytes, so the search
  // ends there and it counts as sealed.
  for (std::size_t at = 0; at < window && data[at] != 0; ++at)
    for (std::string_view marker : kPlainMarkers)
      if (MatchesAt(data, at, marker)) return true;
  return false;
}

void TraceError(const char* function, HRESULT code) {
  // The last error receives the whole HRESULT, not a Win32 code taken out of it, so whoever reads
  // it must compare with HRESULT values.
  SetLastError(static_cast<DWORD>(code));
  TraceFailure(function, code);
}

// The plain document sealed under the installation's pair, in place of the
// file; the file keeps its mode. When this fails the file stays as it was
// and still opens the next time.
void SealFileAnew(std::string_view path, const CCipherData& plain) {
  CCipherData sealed;
  // Shares the caller's vector without copying it; Seal then points this object at a new one, so
  // the caller's plain bytes stay as they are.
  sealed.SetData(plain.data(), CCipherData::kKindPlain);
  const std::string file = kelo::text::AnsiToUtf8(path);
  struct stat info {};
  if (!sealed.Seal() || stat(file.c_str(), &info) != 0) {
    TraceError("SealFileAnew", E_FAIL);
    return;
  }
  // The mask drops the file type bits from st_mode and keeps the permissions with the set-id and
  // sticky bits.
  if (HRESULT hr = WriteFileBytes(file, *sealed.data(), info.st_mode & 07777); FAILED(hr)) TraceError("SealFileAnew", hr);
}

// The AT_ and CALG_ names of the two RSA uses both lead to a key spec; whatever else arrives is
// tried as a session key. There the bits only check the result, and 0 accepts the length the
// algorithm has.
HRESULT GenerateOne(const ProviderPtr& provider, ALG_ID algorithm, int bits, std::unique_ptr<CryptKeyHandle>& key) {
  DWORD spec = 0;
  if (algorithm == AT_SIGNATURE || algorithm == CALG_RSA_SIGN) spec = AT_SIGNATURE;
  if (algorithm == AT_KEYEXCHANGE || algorithm == CALG_RSA_KEYX) spec = AT_KEYEXCHANGE;
  if (spec == 0) {
    // A session key has the length of its algorithm.
    HRESULT hr = CryptKeyHandle::GenerateSessionKey(*provider, algorithm, &key);
    // For CALG_AES_256 the ladder's 3072 and 2048 both fail here against 256 bits, and only
    // GenerateKey's last try with 0 keeps the key, so its answer is 0. A length of 256 in the
    // flags passes and is answered as 256.
    if (SUCCEEDED(hr) && bits != 0 && key->bits() != bits) {
      key.reset();
      hr = NTE_BAD_FLAGS;
    }
    return hr;
  }
  RsaKeyPtr pair;
  if (HRESULT hr = provider->GenerateKeyPair(spec, bits != 0 ? bits : kNewKeyBits, &pair); FAILED(hr)) return hr;
  key = CryptKeyHandle::ForKeyPair(spec, std::move(pair));
  return S_OK;
}

}  // namespace

// Starts with an empty vector rather than null, so data() can be dereferenced on a new object.
CCipherData::CCipherData() : data_(std::make_shared<std::vector<BYTE>>()) {}

void CCipherData::SetFromVariant(const VARIANT& value, LONG kind) {
  if (value.vt == VT_BSTR) {
    // A null BSTR is a valid empty string, so it is read as empty text and clears the document
    // like one.
    const std::u16string_view text = value.bstrVal ? std::u16string_view(value.bstrVal) : std::u16string_view();
    const std::string ansi = kelo::text::FromUtf16(text);
    data_ = std::make_shared<std::vector<BYTE>>(ansi.begin(), ansi.end());
    kind_ = kind;
    return;
  }
  // When the VARIANT yields no bytes, data and kind both stay, so the kind still belongs to the
  // bytes held.
  if (std::optional<std::vector<BYTE>> bytes = BytesOfVariant(value)) {
    data_ = std::make_shared<std::vector<BYTE>>(std::move(*bytes));
    kind_ = kind;
  }
}

void CCipherData::SetData(std::span<const BYTE> bytes, LONG kind) {
  if (bytes.empty()) return;
  data_ = std::make_shared<std::vector<BYTE>>(bytes.begin(), bytes.end());
  kind_ = kind;
}

// Takes a non-null but empty vector too, unlike the copying form. The vector stays shared with the
// caller, so a change made through one pointer shows in the other.
void CCipherData::SetData(std::shared_ptr<std::vector<BYTE>> data, LONG kind) {
  if (!data) return;
  data_ = std::move(data);
  kind_ = kind;
}

void CCipherData::DetectKind() {
  if (IsEmpty()) return;
  kind_ = IsPlainDocument(*data_) ? kKindPlain : kKindSealed;
}

// An unknown kind is settled from the bytes first, so asking for plain on a document that is
// already plain returns true without trying to unseal it. When a conversion fails after that, the
// detected kind remains, not the unknown one. A document without bytes stays unknown, and both
// conversions refuse it.
bool CCipherData::SetKind(LONG kind) {
  if (kind_ == kKindUnknown) DetectKind();
  if (kind_ == kind) return true;
  if (kind == kKindSealed || kind == kKindPlain) {
    if (!(kind == kKindSealed ? Seal() : Unseal())) return false;
  }
  kind_ = kind;
  return true;
}

// Leaves kind_ alone: SetKind records it after success, while a direct caller gets new bytes under
// the old kind. It seals whatever is held, so a second call would seal the sealed bytes again.
bool CCipherData::Seal() {
  if (IsEmpty()) return false;
  CKeloSealEncrypt seal;
  if (seal.Encrypt(*data_) != kSealSuccess || !seal.GetOutput()) return false;
  // data_ changes only once the output exists, so a failure leaves the document as it was.
  data_ = seal.GetOutput();
  former_key_ = false;
  return true;
}

bool CCipherData::Unseal() {
  if (IsEmpty()) return false;
  CKeloSealDecrypt seal;
  if (seal.Decrypt(*data_) != kSealSuccess || !seal.GetOutput()) return false;
  data_ = seal.GetOutput();
  // Kept here because the seal object that knows it ends with this call; LoadFromFile reads it
  // afterwards to decide on rewriting the file.
  former_key_ = seal.FormerKeyOpened();
  return true;
}

std::shared_ptr<CCipherData> CCipherData::LoadFromFile(std::string_view path, bool make_plain) {
  if (path.empty()) return nullptr;
  std::vector<BYTE> bytes;
  if (HRESULT hr = ReadFileBytes(kelo::text::AnsiToUtf8(path), kMaxDocumentSize, &bytes); FAILED(hr)) {
    TraceError("LoadFromFile", hr);
    return nullptr;
  }
  auto document = std::make_shared<CCipherData>();
  document->data_ = std::make_shared<std::vector<BYTE>>(std::move(bytes));
  // Has to come before the unsealing, which refuses empty data and would turn an empty file into a
  // null result.
  if (document->IsEmpty()) return document;
  if (make_plain && !document->SetKind(kKindPlain)) return nullptr;
  // The flag is set only by a successful Unseal, so the bytes handed on here are plain. The
  // outcome of the rewrite does not affect the document returned.
  if (document->WasSealedUnderFormerKey()) SealFileAnew(path, *document);
  return document;
}

void CCipherData::AcquireContext(CCryptContext& context, int mode) {
  if (mode == kChooseContext) mode = kVerifyContext;
  // Stands as the error to trace when no provider is tried at all, as with an unknown mode or an
  // empty GUID.
  HRESULT last = NTE_PROV_TYPE_NOT_DEF;
  if (mode == kVerifyContext) {
    for (const ProviderEntry& entry : kProviderTable) {
      ProviderPtr provider;
      last = CryptProvider::Acquire({}, entry.name, entry.type, CRYPT_VERIFYCONTEXT, &provider);
      if (FAILED(last)) continue;
      context.set_provider(std::move(provider));
      context.set_provider_name(std::string(entry.name));
      context.set_provider_type(entry.type);
      context.set_flags(CRYPT_VERIFYCONTEXT);
      break;
    }
  } else if (mode == kTemporaryContainer) {
    const std::string container = NewRegistryGuid();
    for (const ProviderEntry& entry : kProviderTable) {
      if (container.empty()) break;
      ProviderPtr provider;
      last = CryptProvider::Acquire(container, entry.name, entry.type, CRYPT_NEWKEYSET, &provider);
      if (FAILED(last)) last = CryptProvider::Acquire(container, entry.name, entry.type, 0, &provider);
      if (FAILED(last)) continue;
      context.set_provider(std::move(provider));
      // Naming the container makes the context delete it on Close; the verification branch has no
      // container and records none.
      context.set_container(container);
      context.set_provider_name(std::string(entry.name));
      context.set_provider_type(entry.type);
      break;
    }
  }
  if (!context.provider()) TraceError("CryptAcquireContext", last);
}

// A requested algorithm is tried alone; only 0 allows the fallback, so a caller passing 0 must use
// the answer to know which digest it holds. The old hash is gone even when no new one can be made.
ALG_ID CCipherData::CreateHash(const ProviderPtr& provider, std::unique_ptr<CryptHashHandle>& hash,
                               ALG_ID algorithm) {
  hash.reset();
  HRESULT hr = E_INVALIDARG;
  if (provider) {
    if (algorithm != 0) {
      hr = CryptHashHandle::Create(provider, algorithm, &hash);
    } else {
      for (ALG_ID fallback : {CALG_SHA_256, CALG_SHA1}) {
        hr = CryptHashHandle::Create(provider, fallback, &hash);
        if (SUCCEEDED(hr)) {
          algorithm = fallback;
          break;
        }
      }
    }
  }
  if (FAILED(hr)) {
    TraceError("CryptCreateHash", hr);
    return 0;
  }
  return algorithm;
}

WORD CCipherData::GenerateKey(const ProviderPtr& provider, std::unique_ptr<CryptKeyHandle>& key, ALG_ID algorithm,
                              DWORD flags) {
  if (algorithm == 0) return kNoKey;
  HRESULT hr = E_INVALIDARG;
  // For example, flags of 0x08000000 ask for 2048 bits; the lower half is ignored. A length asked
  // for is tried once, without falling back to the ladder.
  const WORD length = static_cast<WORD>(flags >> 16);
  if (provider && length != 0) {
    hr = GenerateOne(provider, algorithm, length, key);
    if (SUCCEEDED(hr)) return length;
  } else if (provider) {
    for (WORD bits : kKeyLadder) {
      hr = GenerateOne(provider, algorithm, bits, key);
      if (SUCCEEDED(hr)) return bits;
    }
    hr = GenerateOne(provider, algorithm, 0, key);
    // A success, so callers must compare with kNoKey and not with 0.
    if (SUCCEEDED(hr)) return 0;
  }
  TraceError("CryptGenKey", hr);
  return kNoKey;
}

bool CCipherData::SetHashValue(CryptHashHandle& hash, std::span<const BYTE> value) {
  // The value must fill the hash exactly, for example 32 bytes for SHA-256, so a digest of another
  // length is stopped before it reaches the handle.
  if (value.size() != hash.size()) {
    Trace("Invalid Hash-Data size\n");
    return false;
  }
  if (HRESULT hr = hash.SetValue(value); FAILED(hr)) {
    TraceError("CryptSetHashParam", hr);
    return false;
  }
  return true;
}

std::vector<BYTE> CCipherData::GetHashValue(CryptHashHandle& hash) {
  std::vector<BYTE> value;
  if (HRESULT hr = hash.GetValue(&value); FAILED(hr)) {
    TraceError("CryptGetHashParam", hr);
    // Drops whatever a failed call may have left, so an empty result means failure.
    value.clear();
  }
  return value;
}

ALG_ID CCipherData::AlgIdFromOid(std::string_view oid) {
  if (oid.empty()) return 0;
  const ALG_ID found = AlgIdOfOid(oid);
  if (found == CALG_NO_SIGN) return 0;
  // These two answers are markers in the place of an algorithm number. Of the identifiers that
  // give them, only SHA-256 with RSA is resolved to its hash; the rest count as having none.
  if (found == CALG_OID_INFO_PARAMETERS || found == CALG_OID_INFO_CNG_ONLY)
    return oid == oid::kSha256Rsa ? CALG_SHA_256 : 0;
  return found;
}

std::string CCipherData::FormatHex(std::span<const BYTE> bytes, UINT interval) { return HexText(bytes, interval); }

// The quotes let a value hold commas, and doubling keeps an inner quote from ending it. With text
// CN="A", value B "C" and key O the result is CN="A",O="B ""C""". The key is written as it stands.
void CCipherData::AppendNamePart(std::string& text, std::string_view value, std::string_view key) {
  if (key.empty() || value.empty()) return;
  if (!text.empty()) text += ',';
  text += key;
  text += "=\"";
  for (char c : value) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

// An empty part adds neither text nor comma: App, nothing, Bonn and DE give
// CN="App",L="Bonn",C="DE".
std::string CCipherData::MakeX500Name(std::string_view common_name, std::string_view organization,
                                      std::string_view locality, std::string_view country) {
  std::string text;
  AppendNamePart(text, common_name, "CN");
  AppendNamePart(text, organization, "O");
  AppendNamePart(text, locality, "L");
  AppendNamePart(text, country, "C");
  return text;
}

std::string CCipherData::HashFile(std::string_view path, ALG_ID algorithm) {
  if (path.empty()) return {};
  const std::string native = kelo::text::AnsiToUtf8(path);
  int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  CCryptContext context;
  AcquireContext(context, kVerifyContext);
  std::unique_ptr<CryptHashHandle> hash;
  std::string text;
  // An empty file still gets a digest, that of no bytes, whereas HashData returns an empty text
  // for empty input.
  if (context.provider() && CreateHash(context.provider(), hash, algorithm) != 0) {
    std::vector<BYTE> chunk(kFileChunk);
    for (;;) {
      ssize_t got = ::read(fd, chunk.data(), chunk.size());
      // A read interrupted by a signal has delivered nothing and is repeated; taking it for the
      // end would cut the digest short.
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      if (FAILED(hash->HashData(std::span<const BYTE>(chunk.data(), static_cast<std::size_t>(got))))) break;
    }
    text = FormatHex(GetHashValue(*hash), 0xFFFFFFFF);
  }
  ::close(fd);
  return text;
}

std::string CCipherData::HashData(std::span<const BYTE> bytes, ALG_ID algorithm) {
  if (bytes.empty()) return {};
  CCryptContext context;
  AcquireContext(context, kVerifyContext);
  std::unique_ptr<CryptHashHandle> hash;
  if (!context.provider() || CreateHash(context.provider(), hash, algorithm) == 0) return {};
  hash->HashData(bytes);
  return FormatHex(GetHashValue(*hash), 0xFFFFFFFF);
}

std::vector<BYTE> CCipherData::ExportKeyBlob(const ProviderPtr& provider, std::string_view pass_phrase) {
  if (!provider) return {};
  // The signature key wins when both exist. An exchange key exported here comes back through
  // ImportKeyBlob as a signature key, which this lookup then finds first.
  RsaKeyPtr key = provider->UserKey(AT_SIGNATURE);
  if (!key) key = provider->UserKey(AT_KEYEXCHANGE);
  if (!key) {
    TraceError("CryptGetUserKey", NTE_NO_KEY);
    return {};
  }
  std::vector<BYTE> blob;
  if (HRESULT hr = SealPrivateKey(*key, pass_phrase, &blob); FAILED(hr)) {
    TraceError("CryptExportKey", hr);
    return {};
  }
  return blob;
}

bool CCipherData::ImportKeyBlob(const ProviderPtr& provider, std::span<const BYTE> blob,
                                std::string_view pass_phrase, KeyBlobFormat* format) {
  if (!provider || blob.empty()) return false;
  RsaKeyPtr key;
  // The provider is touched only after the blob has opened, so a wrong pass phrase leaves its keys
  // as they were.
  if (HRESULT hr = OpenPrivateKey(blob, pass_phrase, &key, format); FAILED(hr)) {
    TraceError("CryptImportKey", hr);
    return false;
  }
  provider->SetUserKey(AT_SIGNATURE, std::move(key));
  return true;
}

void CCipherData::Trace(const char* format, ...) {
  char buffer[1024];
  va_list arguments;
  va_start(arguments, format);
  // Longer messages are cut to 1023 characters and the terminator.
  std::vsnprintf(buffer, sizeof(buffer), format, arguments);
  va_end(arguments);
  // The qualified name is needed, as plain Trace would call this member again without end. The
  // finished text goes in as an argument, so a percent sign in it is not read as a format.
  kelo::crypto::Trace("%s", buffer);
}

}  // namespace kelo::crypto
