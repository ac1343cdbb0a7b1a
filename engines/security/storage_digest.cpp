#include "engines/security/storage_digest.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/hash.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/stg/stream_spans.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/property_rows.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/corelib/storage_client/storage_map.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "store/kelo_store_signatory.h"

namespace kelo::security {

using kelo::store::CKeloStoreSignatory;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CKeloStream;
using kelo::corelib::CKeloStreamEnumerator;
using kelo::corelib::CStorageMap;
using kelo::corelib::IKeloPropertyRowSink;
using kelo::corelib::IKeloPropertyRows;
using kelo::storage::spdTitle;
using kelo::storage::spfVolatile;

namespace {

using kelo::crypto::Hash;

// Streams are read in pieces of this size: large enough that the cost of a
// read call is small beside hashing its bytes.
constexpr ULONG kStreamPiece = 64 * 1024;

std::size_t ScalarSize(VARTYPE type) {
  switch (type) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_DATE: case VT_CY: return 8;
    default: return 0;
  }
}

// The bytes of the value as the VARIANT holds it; empty for none.
std::span<const BYTE> ValueBytes(const VARIANT& value) {
  if (value.vt == VT_BSTR) {
    if (value.bstrVal == nullptr) return {};
    return {reinterpret_cast<const BYTE*>(value.bstrVal), SysStringByteLen(value.bstrVal)};
  }
  if ((value.vt & VT_ARRAY) != 0) {
    const SAFEARRAY* array = value.parray;
    if (array == nullptr || array->pvData == nullptr) return {};
    // An array of texts, variants or objects holds pointers, which differ
    // at every read: such a value feeds nothing, or no signature over it
    // could ever be confirmed. Arrays of numbers keep their bytes.
    if (ScalarSize(static_cast<VARTYPE>(value.vt & VT_TYPEMASK)) == 0) return {};
    std::size_t count = 1;
    for (USHORT d = 0; d < array->cDims; ++d) count *= array->rgsabound[d].cElements;
    return {static_cast<const BYTE*>(array->pvData), count * array->cbElements};
  }
  const std::size_t size = ScalarSize(value.vt);
  if (size == 0) return {};
  return {reinterpret_cast<const BYTE*>(&value.llVal), size};
}

// The hash fed through a buffer: the many small values of a record (a
// property is a word and often four more bytes) would otherwise cost one
// library call each. Pieces of a stream's page (512 bytes) or more go
// straight through, after what is buffered: copying them would cost more
// than the call.
class CHashFeed {
 public:
  static constexpr std::size_t kDirectBytes = 512;

  explicit CHashFeed(Hash& hash) : hash_(hash) {}

  bool Add(std::span<const BYTE> bytes) {
    if (bytes.size() >= kDirectBytes) return Flush() && hash_.Update(bytes);
    if (held_ + bytes.size() > pending_.size() && !Flush()) return false;
    std::copy(bytes.begin(), bytes.end(), pending_.begin() + static_cast<std::ptrdiff_t>(held_));
    held_ += bytes.size();
    return true;
  }
  bool AddWord(ULONG word) {
    const std::array<BYTE, 4> bytes = {static_cast<BYTE>(word), static_cast<BYTE>(word >> 8),
                                       static_cast<BYTE>(word >> 16), static_cast<BYTE>(word >> 24)};
    return Add(bytes);
  }
  // Hands what is buffered to the hash; needed before its Final.
  bool Flush() {
    const bool ok = held_ == 0 || hash_.Update(std::span<const BYTE>(pending_.data(), held_));
    held_ = 0;
    return ok;
  }

 private:
  Hash& hash_;
  std::array<BYTE, 4096> pending_;
  std::size_t held_ = 0;
};

// The properties as they come, then hashed in ascending id, without the
// volatile ones and without the title: the last one in enumeration order
// that is shown as title, as a property map keeps it. Their value bytes are
// kept in one buffer rather than in a VARIANT each.
class CPropertyBytes final : public IKeloPropertyRowSink {
 public:
  HRESULT OnRow(ULONG id, ULONG flags, ULONG display, const VARIANT& value) override {
    if ((flags & spfVolatile) != 0) return S_OK;
    if ((display & spdTitle) != 0) title_ = entries_.size();
    const std::span<const BYTE> bytes = ValueBytes(value);
    entries_.push_back({id, bytes_.size(), bytes.size()});
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return S_OK;
  }

  bool Hash(CHashFeed& feed, int version) {
    if (title_) entries_[*title_].size = 0;
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    for (const Entry& entry : entries_) {
      if (entry.size == 0) continue;
      const std::span<const BYTE> bytes(bytes_.data() + entry.at, entry.size);
      if (!feed.AddWord(version >= 3 ? entry.id : 0) || !feed.Add(bytes)) return false;
    }
    return true;
  }

 private:
  struct Entry {
    ULONG id;
    std::size_t at;
    std::size_t size;  // 0 for a value left out
  };
  std::vector<Entry> entries_;
  std::vector<BYTE> bytes_;
  std::optional<std::size_t> title_;
};

// Property by property, for a storage that cannot hand out its rows.
void ReadEachProperty(const CKeloStorage& storage, CPropertyBytes& properties) {
  CKeloPropertyEnumerator all(storage.GetPropertyEnumerator());
  for (CKeloProperty property = all.GetFirst(); property.IsValid(); property = all.GetNext())
    properties.OnRow(property.GetId(), property.GetFlags(), property.GetDisplay(), property.GetValue());
}

bool HashProperties(const CKeloStorage& storage, CHashFeed& feed, int version) {
  CPropertyBytes properties;
  const CComPtr<IKeloPropertyRows> rows = kelo::corelib::QueryAs<IKeloPropertyRows>(storage.GetUnknown());
  if (!rows || FAILED(rows->ReadPropertyRows(&properties))) {
    properties = CPropertyBytes();
    ReadEachProperty(storage, properties);
  }
  return properties.Hash(feed, version);
}

// Through the stream's native interface when it has one: its reads skip
// the two copies through a byte array that the dispatch interface makes.
// A native stream that cannot read such a piece (some read only single
// values) leaves the piece to the dispatch interface, whose answer counts.
bool ReadPiece(const CKeloStream& stream, IStream* native, BYTE* into, ULONG count, ULONGLONG at, ULONG* read) {
  if (native != nullptr) {
    LARGE_INTEGER position{};
    position.QuadPart = at;
    *read = 0;
    if (SUCCEEDED(native->Seek(position, STREAM_SEEK_SET, nullptr)) && SUCCEEDED(native->Read(into, count, read)) &&
        *read > 0 && *read <= count)
      return true;
  }
  // The dispatch interface reads only within the first 4 GiB.
  if (at > std::numeric_limits<ULONG>::max()) return false;
  return stream.Read(into, count, static_cast<ULONG>(at), read);
}

// The bytes of a stream straight from where the file holds them.
class CStreamFeed final : public kelo::stg::IStreamSpanSink {
 public:
  explicit CStreamFeed(CHashFeed& feed) : feed_(feed) {}
  HRESULT OnBytes(const BYTE* bytes, std::size_t count) override {
    if (!feed_.Add(std::span<const BYTE>(bytes, count))) return E_FAIL;
    fed_ += count;
    return S_OK;
  }
  ULONGLONG fed() const { return fed_; }

 private:
  CHashFeed& feed_;
  ULONGLONG fed_ = 0;
};

// Pieces from the start; the empty read that ends the stream adds nothing
// to the hash, so the size bounds the loop.
bool HashPieces(const CKeloStream& stream, IStream* native, ULONGLONG size, std::vector<BYTE>& piece,
                CHashFeed& feed) {
  if (size != 0) piece.resize(std::min<ULONGLONG>(kStreamPiece, std::max<ULONGLONG>(size, piece.size())));
  for (ULONGLONG done = 0; done < size;) {
    ULONG read = 0;
    const ULONG wanted = static_cast<ULONG>(std::min<ULONGLONG>(piece.size(), size - done));
    if (!ReadPiece(stream, native, piece.data(), wanted, done, &read) || read == 0) return false;
    if (!feed.Add(std::span<const BYTE>(piece.data(), read))) return false;
    done += read;
  }
  return true;
}

// The size as the native interface states it, when the stream has one.
std::optional<ULONGLONG> StatedSize(IStream* native) {
  STATSTG stat{};
  if (native == nullptr || FAILED(native->Stat(&stat, STATFLAG_NONAME))) return std::nullopt;
  return stat.cbSize.QuadPart;
}

bool HashStreams(const CKeloStorage& storage, CHashFeed& feed, int version) {
  CKeloStreamEnumerator streams(storage.GetStreamEnumerator());
  std::vector<BYTE> piece;
  for (CKeloStream stream = streams.GetFirst(); stream.IsValid(); stream = streams.GetNext()) {
    const CComPtr<IStream> native = stream.GetNativeStream();
    const std::optional<ULONGLONG> known = DigestedStreamSize(stream.GetSize(), StatedSize(native.Get()), version);
    if (!known) return false;
    const ULONGLONG size = *known;
    const CComPtr<kelo::stg::IStreamSpans> spans = kelo::corelib::QueryAs<kelo::stg::IStreamSpans>(native.Get());
    if (spans && size != 0) {
      CStreamFeed spans_feed(feed);
      const HRESULT hr = spans->ReadSpans(0, size, &spans_feed);
      if (SUCCEEDED(hr) && spans_feed.fed() == size) continue;
      // What was hashed cannot be taken back; a refusal before the first
      // byte leaves the stream to the reads below.
      if (spans_feed.fed() != 0 || SUCCEEDED(hr)) return false;
    }
    if (!HashPieces(stream, native.Get(), size, piece, feed)) return false;
  }
  return true;
}

bool HashTree(const CKeloStorage& storage, CHashFeed& feed, int version) {
  if (!HashProperties(storage, feed, version) || !HashStreams(storage, feed, version)) return false;
  CStorageMap children;
  CKeloStorageEnumerator all(storage.GetStorageEnumerator());
  for (CKeloStorage child = all.GetFirst(); child.IsValid(); child = all.GetNext()) children.Add(child);
  for (CKeloStorage* child = children.GetFirst(); child != nullptr; child = children.GetNext()) {
    if (CKeloStoreSignatory::IsKindOf(*child)) continue;
    if (!HashTree(*child, feed, version)) return false;
  }
  return true;
}

std::optional<kelo::crypto::Algorithm> HashOf(const kelo::crypto::CCertificate* certificate, int version) {
  if (version == 1 || certificate == nullptr) return kelo::crypto::Algorithm::kSha1;
  switch (certificate->GetHashAlgorithm()) {
    case kelo::crypto::CALG_SHA1: return kelo::crypto::Algorithm::kSha1;
    case kelo::crypto::CALG_SHA_256: return kelo::crypto::Algorithm::kSha256;
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<ULONGLONG> DigestedStreamSize(ULONG low_size, std::optional<ULONGLONG> stated_size, int version) {
  if (version < 4 || !stated_size) return low_size;
  if (static_cast<ULONG>(*stated_size) != low_size) return std::nullopt;
  return *stated_size;
}

std::vector<BYTE> StorageDigest(const CKeloStorage& storage, const kelo::crypto::CCertificate* certificate,
                                int version) {
  if (!storage.IsValid() || version < 1 || version > kNewestDigestVersion) return {};
  if (certificate == nullptr) version = 1;
  const std::optional<kelo::crypto::Algorithm> algorithm = HashOf(certificate, version);
  if (!algorithm) return {};
  Hash hash(*algorithm);
  CHashFeed feed(hash);
  if (!HashTree(storage, feed, version) || !feed.Flush()) return {};
  return hash.Final();
}

}  // namespace kelo::security
