// Fuzz target of the 862x assembly. The first byte chooses the size of the
// pieces the rest arrives in (and whether the pieces vary).
// Checks: every call takes all its bytes and answers at least one token;
// every value map and key path stays within its bounds, and so do the
// items kept of an unfinished document; a token with a value stands only
// inside a record (after running false, true and before the closing
// false); once a complete block follows, nothing of the input is staged;
// and reading the same input again keeps no more values than the first
// time (each data set replaces its own).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "parsers/framework/token.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/zared_xkm/family_862x/codes_862x.h"
#include "parsers/zared_xkm/family_862x/token_assembly_zared_862x.h"
#include "parsers/zared_xkm/token_assembly_zared_xkm.h"
#include "platform/sys/testing/fuzz_check.h"

using kelo::parsers::AsGeneric;
using kelo::parsers::CToken;
using kelo::parsers::CTokenGeneric;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CValuesMap;
using kelo::parsers::tvkNop;
using kelo::parsers::tvkRunning;

namespace {

using kelo::parsers::zared_xkm::kMaxDocumentItems;
using kelo::parsers::zared_xkm::kMaxKeyPathBytes;
using kelo::parsers::zared_xkm::kMaxMapEntries;
using kelo::parsers::zared_xkm::family_862x::CTokenAssemblyZared862x;
using kelo::sys::testing::Require;

constexpr std::string_view kClosingBlock = "{\n\"KeloDataTestContent\":\n{}\n}\n";

// Follows the running flags of the tokens: a record opens with false then
// true and closes with the next false.
class CRecordWatch {
 public:
  void See(CToken* token) {
    const CTokenGeneric* generic = AsGeneric(token);
    Require(generic != nullptr);
    if (generic->ByKind().Find(tvkNop) != nullptr) return;
    const VARIANT* running = generic->ByKind().Find(tvkRunning);
    if (running == nullptr) {
      Require(state_ == kOpen);
      return;
    }
    const bool on = running->boolVal != VARIANT_FALSE;
    if (state_ == kOpen) {
      Require(!on);
      state_ = kClosed;
    } else if (state_ == kClosed) {
      Require(!on);
      state_ = kOpening;
    } else {
      Require(on);
      state_ = kOpen;
    }
  }
  bool Closed() const { return state_ == kClosed; }

 private:
  enum State { kClosed, kOpening, kOpen };
  State state_ = kClosed;
};

class CReading {
 public:
  void Deliver(std::string_view bytes) {
    unsigned consumed = 0;
    std::size_t tokens = 0;
    CTokenPtr token = assembly_.NextToken(bytes.data(), static_cast<unsigned>(bytes.size()), consumed);
    for (; token; token = assembly_.PopToken(), ++tokens) watch_.See(token.Get());
    Require(consumed == bytes.size());
    Require(tokens >= 1);
    RequireBounded();
  }

  void ReadAll(const std::uint8_t* data, std::size_t size, std::size_t piece, bool varying) {
    const char* bytes = reinterpret_cast<const char*>(data);
    for (std::size_t at = 0, n = 0; at < size; ++n) {
      std::size_t length = varying ? 1 + (n * 5 + data[at]) % piece : piece;
      if (length > size - at) length = size - at;
      Deliver(std::string_view(bytes + at, length));
      at += length;
    }
    Deliver(kClosingBlock);
    Require(assembly_.StagedItems() == 0);
    Require(watch_.Closed());
  }

  std::size_t KeptValues() const { return assembly_.KeptValues(); }

 private:
  void RequireBounded() const {
    Require(assembly_.StagedItems() <= kMaxDocumentItems);
    for (long code = 1; code <= kelo::parsers::zared_xkm::family_862x::kUserLoginResult; ++code) {
      const CValuesMap* map = assembly_.Map(code);
      if (map == nullptr) continue;
      Require(map->GetCount() <= kMaxMapEntries);
      for (const auto& entry : map->Items()) Require(entry.first.size() <= kMaxKeyPathBytes);
    }
  }

  CTokenAssemblyZared862x assembly_;
  CRecordWatch watch_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + (data[0] & 0x3F);
  const bool varying = (data[0] & 0x40) != 0;
  CReading reading;
  reading.ReadAll(data + 1, size - 1, piece, varying);
  const std::size_t kept = reading.KeptValues();
  reading.ReadAll(data + 1, size - 1, piece, varying);
  Require(reading.KeptValues() <= kept);
  return 0;
}
