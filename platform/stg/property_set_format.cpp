/*
 * Turns the bytes of a property-set stream into PropertySetData and back. ParsePropertySet checks
 * the header and section entries, then ParseSection reads the offset table, settles the code page
 * and decodes the values through a bounds-checked Reader. SerializePropertySet runs the other way
 * with a Writer that puts zeros where sizes and offsets belong and patches them once known. Values
 * of types that are not decoded are kept as raw bytes and written back under their stored type.
 * The remaining functions check callers' values before they are stored and estimate their size.
 */
#include "platform/stg/property_set_format.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "platform/stg/lpstr_forms.h"
#include "platform/stg/property_code_page.h"
#include "platform/stg/property_fuzz.h"
#include "platform/stg/prop_variant_memory.h"
#include "platform/stg/prop_variant_types.h"

namespace kelo::stg {

using namespace detail;

namespace {

constexpr WORD kByteOrder = 0xFFFE;
// 2 bytes of byte order, 2 of version, 4 of osVersion, 16 of clsid and 4 of section count make 28.
constexpr std::size_t kStreamHeaderSize = 28;
// A 16-byte FMTID and a 4-byte offset.
constexpr std::size_t kSectionEntrySize = 20;
constexpr ULONG kMaxSections = 2;

// Names compare without case by these letters: ASCII and Latin-1.
char16_t FoldCase(char16_t c) {
  // Upper and lower case lie 32 apart in both ranges: U+00C9 becomes U+00E9.
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  // U+00D7 is the multiplication sign, which has no lower case though it lies among the letters.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  return c;
}

std::u16string FoldedName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) c = FoldCase(c);
  return folded;
}

// ---------------------------------------------------------------- reading

// Reads within [pos, end) of one buffer; every read checks the bound.
class Reader {
 public:
  Reader(const BYTE* data, std::size_t begin, std::size_t end) : data_(data), pos_(begin), end_(end) {}

  // pos_ must not pass end_, or this would wrap; the code that makes a Reader ensures it at the
  // start, Bytes and Pad afterwards.
  std::size_t Remaining() const { return end_ - pos_; }
  bool Bytes(std::size_t n, const BYTE*& out) {
    // Compares with what is left instead of adding n to pos_, so a huge stored length cannot wrap
    // past the check.
    if (n > Remaining()) return false;
    out = data_ + pos_;
    pos_ += n;
    return true;
  }
  bool U16(WORD& v) { return Fixed(&v, 2); }
  bool U32(ULONG& v) { return Fixed(&v, 4); }
  bool Fixed(void* out, std::size_t n) {
    const BYTE* p;
    if (!Bytes(n, p)) return false;
    // Copied rather than cast, as a field may lie at an unaligned address; multi-byte values are
    // taken in the machine's byte order.
    std::memcpy(out, p, n);
    return true;
  }
  // Skips the zero padding that takes a field of n bytes to a multiple of
  // 4. It counts from the field, not from the stream: a value after a text
  // written without padding is not aligned. A value at the very end of a
  // section may lack it.
  void Pad(std::size_t n) { pos_ = std::min(end_, pos_ + (4 - n % 4) % 4); }
  std::size_t Position() const { return pos_; }

 private:
  const BYTE* data_;
  std::size_t pos_;
  std::size_t end_;
};

// kNoMemoryForm marks a type these functions do not decode, which ParseSection answers by keeping
// the raw bytes; kCorrupt ends the parse, unless the unpadded retry in ReadValue succeeds.
enum class Decoded { kOk, kCorrupt, kNoMemoryForm, kNoMemory };

struct DecodeContext {
  UINT codePage;
  // Office suites write the VT_LPSTR texts of some vectors (document parts,
  // heading pairs) without the padding after each text.
  bool unpaddedLpstr;
};

// The stored characters of a CodePageString: bytes of the set's code page,
// or UTF-16 units for a Unicode set.
Decoded ReadCodePageBytes(Reader& r, const DecodeContext& ctx, bool padded, std::string_view& out) {
  ULONG size;
  const BYTE* p;
  if (!r.U32(size)) return Decoded::kCorrupt;
  // UTF-16 units take two bytes, so an odd size cannot be a text; UnitsOf relies on this when it
  // halves the size.
  if (ctx.codePage == kCodePageUnicode && size % 2 != 0) return Decoded::kCorrupt;
  if (!r.Bytes(size, p)) return Decoded::kCorrupt;
  if (padded) r.Pad(size);
  // out points into the stream's buffer, so it is good only while that buffer lives.
  out = std::string_view(reinterpret_cast<const char*>(p), size);
  return Decoded::kOk;
}

std::u16string UnitsOf(std::string_view bytes) {
  std::u16string units(bytes.size() / 2, u'\0');
  std::memcpy(units.data(), bytes.data(), units.size() * 2);
  return units;
}

// The characters of a CodePageString in the set's code page, as UTF-16.
Decoded ReadCodePageString(Reader& r, const DecodeContext& ctx, std::u16string& out, bool& empty) {
  std::string_view bytes;
  if (Decoded d = ReadCodePageBytes(r, ctx, true, bytes); d != Decoded::kOk) return d;
  // An absent text (size 0) is told apart from one that holds just a terminator; ReadBstr makes
  // the first null and the second an empty BSTR.
  empty = bytes.empty();
  if (ctx.codePage == kCodePageUnicode) {
    out = UnitsOf(bytes);
    return Decoded::kOk;
  }
  return PropBytesToWide(ctx.codePage, bytes, out) ? Decoded::kOk : Decoded::kCorrupt;
}

void DropTerminator(std::u16string& s) {
  // Takes off one null at most: a BSTR may hold nulls of its own, which stay.
  if (!s.empty() && s.back() == 0) s.pop_back();
}

// For null-terminated forms, where a caller could not see anything after the first null.
void CutAtNull(std::u16string& s) {
  std::size_t n = s.find(char16_t{0});
  if (n != std::u16string::npos) s.resize(n);
}

OLECHAR* NewWide(const std::u16string& s) {
  auto* p = static_cast<OLECHAR*>(PropAlloc((s.size() + 1) * sizeof(OLECHAR)));
  if (!p) return nullptr;
  std::memcpy(p, s.data(), s.size() * sizeof(OLECHAR));
  p[s.size()] = 0;
  return p;
}

char* NewNarrow(const std::string& s) {
  auto* p = static_cast<char*>(PropAlloc(s.size() + 1));
  if (!p) return nullptr;
  std::memcpy(p, s.data(), s.size());
  p[s.size()] = 0;
  return p;
}

Decoded ReadBstr(Reader& r, const DecodeContext& ctx, BSTR& out) {
  std::u16string s;
  bool empty;
  if (Decoded d = ReadCodePageString(r, ctx, s, empty); d != Decoded::kOk) return d;
  out = nullptr;
  if (empty) return Decoded::kOk;
  DropTerminator(s);
  out = PropAllocBstr(s.data(), static_cast<UINT>(s.size()));
  return out ? Decoded::kOk : Decoded::kNoMemory;
}

// The text up to its first null, held as the set keeps it: the stored bytes
// of its code page, or UTF-8 for a Unicode set.
Decoded ReadLpstr(Reader& r, const DecodeContext& ctx, LPSTR& out) {
  std::string_view bytes;
  if (Decoded d = ReadCodePageBytes(r, ctx, !ctx.unpaddedLpstr, bytes); d != Decoded::kOk) return d;
  std::string held;
  if (ctx.codePage == kCodePageUnicode) {
    std::u16string units = UnitsOf(bytes);
    CutAtNull(units);
    if (!PropWideToBytes(NarrowCodePage(ctx.codePage), units, held)) return Decoded::kCorrupt;
  } else {
    held = bytes.substr(0, bytes.find('\0'));
  }
  out = NewNarrow(held);
  return out ? Decoded::kOk : Decoded::kNoMemory;
}

Decoded ReadLpwstr(Reader& r, LPWSTR& out) {
  ULONG length;
  const BYTE* p;
  // length counts units, not bytes. It is compared with half the remaining bytes before it is
  // doubled, since 0x80000001 * 2 would wrap to 2 in 32 bits and pass.
  if (!r.U32(length) || length > r.Remaining() / 2 || !r.Bytes(length * 2u, p)) return Decoded::kCorrupt;
  // A length of 3 takes 6 bytes, so 2 bytes of padding follow.
  r.Pad(length * 2u);
  std::u16string s(length, u'\0');
  std::memcpy(s.data(), p, length * 2u);
  CutAtNull(s);
  out = NewWide(s);
  return out ? Decoded::kOk : Decoded::kNoMemory;
}

Decoded ReadFixed(Reader& r, std::size_t size, void* out) {
  return r.Fixed(out, size) ? Decoded::kOk : Decoded::kCorrupt;
}

// ClipboardData: its size counts the format and the data.
Decoded ReadClipData(Reader& r, CLIPDATA& out) {
  ULONG size, format;
  const BYTE* p;
  // size includes the 4-byte format, so one below 4 is refused before the subtraction could wrap.
  // A size of 10 means 4 bytes of format, 6 of data and then 2 of padding.
  if (!r.U32(size) || size < sizeof format || !r.U32(format) || !r.Bytes(size - sizeof format, p))
    return Decoded::kCorrupt;
  r.Pad(size);
  out.cbSize = size;
  out.ulClipFmt = static_cast<LONG>(format);
  // Set before anything is allocated, so a failure leaves a null pointer and the value can still
  // be cleared.
  out.pClipData = nullptr;
  if (std::size_t n = ClipDataSize(out)) {
    if (!(out.pClipData = static_cast<BYTE*>(PropAlloc(n)))) return Decoded::kNoMemory;
    std::memcpy(out.pClipData, p, n);
  }
  return Decoded::kOk;
}

Decoded ReadScalar(Reader& r, const DecodeContext& ctx, const PropTypeInfo& info, PROPVARIANT& v) {
  Decoded d = Decoded::kOk;
  switch (info.kind) {
    case PropKind::Empty: break;
    case PropKind::Fixed:
      // The scalar members of the union start at one address, so llVal receives any of them; a
      // VT_I2 takes 2 bytes here and 2 of padding.
      d = ReadFixed(r, info.size, &v.llVal);
      r.Pad(info.size);
      break;
    case PropKind::Decimal: {
      BYTE b[16];
      if ((d = ReadFixed(r, 16, b)) != Decoded::kOk) break;
      DECIMAL dec{};
      // The first two bytes are not carried over: in memory that word is where vt lies, and
      // ReadTypedValue sets it afterwards.
      dec.scale = b[2];
      dec.sign = b[3];
      std::memcpy(&dec.Hi32, b + 4, 4);
      std::memcpy(&dec.Lo64, b + 8, 8);
      v.decVal = dec;
      break;
    }
    case PropKind::Clsid: {
      CLSID id;
      if ((d = ReadFixed(r, 16, &id)) != Decoded::kOk) break;
      v.puuid = static_cast<CLSID*>(PropAlloc(sizeof(CLSID)));
      if (!v.puuid) return Decoded::kNoMemory;
      *v.puuid = id;
      break;
    }
    case PropKind::Bstr: d = ReadBstr(r, ctx, v.bstrVal); break;
    case PropKind::Lpstr: d = ReadLpstr(r, ctx, v.pszVal); break;
    case PropKind::Lpwstr: d = ReadLpwstr(r, v.pwszVal); break;
    case PropKind::Blob: {
      ULONG size;
      const BYTE* p;
      if (!r.U32(size) || !r.Bytes(size, p)) return Decoded::kCorrupt;
      r.Pad(size);
      v.blob.cbSize = size;
      v.blob.pBlobData = nullptr;
      if (size) {
        v.blob.pBlobData = static_cast<BYTE*>(PropAlloc(size));
        if (!v.blob.pBlobData) {
          v.blob.cbSize = 0;
          return Decoded::kNoMemory;
        }
        std::memcpy(v.blob.pBlobData, p, size);
      }
      break;
    }
    case PropKind::ClipData:
      if (!(v.pclipdata = static_cast<CLIPDATA*>(PropAlloc(sizeof(CLIPDATA))))) return Decoded::kNoMemory;
      *v.pclipdata = CLIPDATA{};
      d = ReadClipData(r, *v.pclipdata);
      break;
    case PropKind::Variant: return Decoded::kCorrupt;
  }
  return d;
}

Decoded ReadTypedValue(Reader& r, const DecodeContext& ctx, bool inVector, PROPVARIANT& v);

// The least number of stored bytes one element of a vector takes, which
// bounds the count a stream of this size can hold.
std::size_t MinStoredElementSize(const PropTypeInfo& info) {
  // A clip needs its size and format (8 bytes), a text its length field (4) and a variant its type
  // and padding words (4).
  switch (info.kind) {
    case PropKind::Fixed: return info.size;
    case PropKind::Clsid: return 16;
    case PropKind::ClipData: return 8;
    default: return 4;
  }
}

Decoded ReadVector(Reader& r, const DecodeContext& ctx, const PropTypeInfo& info, PROPVARIANT& v) {
  ULONG count;
  if (!r.U32(count)) return Decoded::kCorrupt;
  // Checked before memory is reserved, so a false count cannot ask for more elements than the
  // section could hold: 40 bytes left allow at most 10 VT_I4.
  if (count > r.Remaining() / MinStoredElementSize(info)) return Decoded::kCorrupt;
  v.caub.cElems = 0;
  v.caub.pElems = nullptr;
  if (count == 0) return Decoded::kOk;
  std::size_t elementSize = VectorElementSize(info);
  auto* elems = static_cast<BYTE*>(PropAlloc(elementSize * count));
  if (!elems) return Decoded::kNoMemory;
  std::memset(elems, 0, elementSize * count);
  v.caub.pElems = elems;
  v.caub.cElems = count;  // filled so far or zero: clearing frees what was read
  if (info.kind == PropKind::Fixed || info.kind == PropKind::Clsid) {
    // Fixed elements are stored packed, as they lie in memory, so one read takes them all and
    // padding follows the whole array: three VT_UI1 take 3 bytes and 1 of padding.
    Decoded d = ReadFixed(r, elementSize * count, elems);
    r.Pad(elementSize * count);
    return d;
  }
  for (ULONG i = 0; i < count; ++i) {
    Decoded d = Decoded::kCorrupt;
    switch (info.kind) {
      case PropKind::Bstr: d = ReadBstr(r, ctx, v.cabstr.pElems[i]); break;
      case PropKind::Lpstr: d = ReadLpstr(r, ctx, v.calpstr.pElems[i]); break;
      case PropKind::Lpwstr: d = ReadLpwstr(r, v.calpwstr.pElems[i]); break;
      case PropKind::Variant: d = ReadTypedValue(r, ctx, true, v.capropvar.pElems[i]); break;
      case PropKind::ClipData: d = ReadClipData(r, v.caclipdata.pElems[i]); break;
      default: break;
    }
    // Elements not yet reached are zero, so the caller can clear the partly filled vector.
    if (d != Decoded::kOk) return d;
  }
  return Decoded::kOk;
}

// One TypedPropertyValue. On any result v is a value that can be cleared.
Decoded ReadTypedValue(Reader& r, const DecodeContext& ctx, bool inVector, PROPVARIANT& v) {
  WORD type, padding;
  if (!r.U16(type) || !r.U16(padding)) return Decoded::kCorrupt;
  if (padding != 0) return Decoded::kCorrupt;
  // These forms are not decoded; the answer lets ParseSection keep the value's bytes. Coming from
  // an element, it makes the whole vector be kept.
  if (type & (VT_ARRAY | VT_BYREF | VT_RESERVED)) return Decoded::kNoMemoryForm;
  bool isVector = (type & VT_VECTOR) != 0;
  const PropTypeInfo* info = FindPropType(type & VT_TYPEMASK);
  if (!info) return Decoded::kNoMemoryForm;
  if (isVector ? !info->vector : !info->scalar) return Decoded::kCorrupt;
  // An element may not be a vector or a variant itself, which limits the recursion through
  // ReadVector to one level.
  if (inVector && (isVector || info->kind == PropKind::Variant)) return Decoded::kCorrupt;
  PROPVARIANT value{};
  Decoded d = isVector ? ReadVector(r, ctx, *info, value) : ReadScalar(r, ctx, *info, value);
  // Set even when reading failed, because clearing needs the type to find members already
  // allocated, and ReadValue looks at it to decide on a second reading.
  if (info->kind != PropKind::Decimal || isVector) value.vt = type;
  else value.vt = VT_DECIMAL;  // after the DECIMAL, whose first word it shares
  v = value;
  return d;
}

Decoded ReadDictionary(Reader& r, const DecodeContext& ctx, std::vector<PropertyName>& names) {
  ULONG count;
  // An entry takes at least 8 bytes, for its id and its length, which bounds the count before
  // reserve.
  if (!r.U32(count) || count > r.Remaining() / 8) return Decoded::kCorrupt;
  names.reserve(count);
  for (ULONG i = 0; i < count; ++i) {
    ULONG id, length;
    if (!r.U32(id) || !r.U32(length) || length == 0) return Decoded::kCorrupt;
    std::u16string name;
    const BYTE* p;
    if (ctx.codePage == kCodePageUnicode) {
      // In a Unicode set the length counts units and the name is padded to 4 bytes; in other code
      // pages it counts bytes and the next entry follows at once.
      if (length > r.Remaining() / 2 || !r.Bytes(length * 2u, p)) return Decoded::kCorrupt;
      r.Pad(length * 2u);
      name.resize(length);
      std::memcpy(name.data(), p, length * 2u);
    } else {
      if (!r.Bytes(length, p)) return Decoded::kCorrupt;
      if (!PropBytesToWide(ctx.codePage, std::string_view(reinterpret_cast<const char*>(p), length), name))
        return Decoded::kCorrupt;
    }
    CutAtNull(name);
    // Ids outside this range belong to the format itself, such as the code page below it and the
    // locale above it, and cannot be named.
    if (id < PID_FIRST_USABLE || id >= PID_MIN_READONLY || name.empty()) return Decoded::kCorrupt;
    names.push_back({id, std::move(name)});
  }
  return Decoded::kOk;
}

HRESULT ToResult(Decoded d) {
  switch (d) {
    case Decoded::kOk: return S_OK;
    case Decoded::kNoMemory: return E_OUTOFMEMORY;
    default: return STG_E_DOCFILECORRUPT;
  }
}

struct IdAndOffset {
  PROPID id;
  ULONG offset;
};

// Where each value ends: at the next value's offset, or the section's end.
class ValueEnds {
 public:
  ValueEnds(const std::vector<IdAndOffset>& table, std::size_t sectionSize) : sectionSize_(sectionSize) {
    offsets_.reserve(table.size());
    for (const IdAndOffset& e : table) offsets_.push_back(e.offset);
    std::sort(offsets_.begin(), offsets_.end());
  }
  std::size_t EndOf(ULONG offset) const {
    // upper_bound passes over equal offsets, so entries sharing an offset share an end: with
    // offsets 32, 32 and 48, EndOf(32) is 48.
    auto next = std::upper_bound(offsets_.begin(), offsets_.end(), offset);
    return next == offsets_.end() ? sectionSize_ : *next;
  }

 private:
  std::vector<ULONG> offsets_;
  std::size_t sectionSize_;
};

// Vectors whose texts office suites may write without padding.
bool MayHoldUnpaddedTexts(VARTYPE vt) { return vt == (VT_VECTOR | VT_LPSTR) || vt == (VT_VECTOR | VT_VARIANT); }

// One property's value in [begin, valueEnd), read in the padded form the
// format prescribes. A vector that may hold VT_LPSTR texts is read again
// without their padding when the padded reading fails or runs into the next
// value, and that reading is taken when it fits.
Decoded ReadValue(const BYTE* data, std::size_t begin, std::size_t valueEnd, std::size_t sectionEnd, UINT codePage,
                  OwnedPropVariant& out) {
  // The reader may go on to the section's end, not just valueEnd, so that an overrun shows in
  // Position().
  Reader padded(data, begin, sectionEnd);
  Decoded d = ReadTypedValue(padded, {codePage, false}, false, *out.Reset());
  if (d == Decoded::kOk && padded.Position() <= valueEnd) return d;
  // When the type itself could not be read, vt is still VT_EMPTY and no second reading is tried.
  if ((d != Decoded::kOk && d != Decoded::kCorrupt) || !MayHoldUnpaddedTexts(out.get().vt)) return d;
  OwnedPropVariant retry;
  Reader unpadded(data, begin, sectionEnd);
  // For two 3-byte texts the second length stands 7 bytes after the first when unpadded, 8 when
  // padded, so the wrong choice reads a false length.
  if (ReadTypedValue(unpadded, {codePage, true}, false, *retry.Reset()) == Decoded::kOk &&
      unpadded.Position() <= valueEnd) {
    out = std::move(retry);
    return Decoded::kOk;
  }
  return d;
}

// Ids and names must be unique within a section; sorted, so that a hostile
// section of millions of entries is checked in n log n.
bool HasDuplicateIds(std::vector<PROPID> ids) {
  std::sort(ids.begin(), ids.end());
  return std::adjacent_find(ids.begin(), ids.end()) != ids.end();
}

HRESULT ParseSection(const BYTE* data, std::size_t streamSize, ULONG sectionOffset, PropertySection& section) {
  Reader head(data, sectionOffset, streamSize);
  ULONG size, count;
  if (!head.U32(size) || !head.U32(count)) return STG_E_DOCFILECORRUPT;
  // ParsePropertySet has checked that sectionOffset lies inside the stream, so the subtraction
  // cannot wrap. The 8 bytes are the size and count just read.
  if (size < 8 || size > streamSize - sectionOffset) return STG_E_DOCFILECORRUPT;
  // Eight bytes per entry after the first 8: a size of 48 allows 5 entries. This also makes the
  // unchecked reads in the loop below certain to succeed.
  if (count > (size - 8) / 8) return STG_E_DOCFILECORRUPT;
  std::vector<IdAndOffset> table(count);
  for (IdAndOffset& e : table) {
    head.U32(e.id);
    head.U32(e.offset);
    // Offsets count from the section's start and must lie beyond the table: with 3 entries, at 32
    // or more.
    if (e.offset < 8 + 8 * static_cast<std::size_t>(count) || e.offset >= size) return STG_E_DOCFILECORRUPT;
  }
  std::vector<PROPID> ids;
  ids.reserve(table.size());
  for (const IdAndOffset& e : table) ids.push_back(e.id);
  // With ids unique, the code page, dictionary and locale can each be met only once below.
  if (HasDuplicateIds(std::move(ids))) return STG_E_DOCFILECORRUPT;

  const std::size_t sectionEnd = sectionOffset + static_cast<std::size_t>(size);
  auto readerAt = [&](ULONG offset) { return Reader(data, sectionOffset + offset, sectionEnd); };
  const ValueEnds ends(table, size);
  // Without a code-page property the texts are read in the process ANSI page.
  DecodeContext ctx{PropAnsiCodePage(), false};

  // The code page decides how every text is read, so it comes first.
  for (const IdAndOffset& e : table) {
    if (e.id != PID_CODEPAGE) continue;
    Reader r = readerAt(e.offset);
    WORD type, padding, value;
    // value is an unsigned WORD, so 65001 (UTF-8) survives although the stored type is the signed
    // VT_I2.
    if (!r.U16(type) || !r.U16(padding) || !r.U16(value) || type != VT_I2) return STG_E_DOCFILECORRUPT;
    if (!IsSupportedCodePage(value)) return STG_E_INVALIDHEADER;
    ctx.codePage = value;
  }
  section.codePage = ctx.codePage;

  // Room for a usual section at once; a larger one grows as its values
  // prove readable, so that a forged count costs no more than the table.
  constexpr std::size_t kEntriesReservedAtOnce = 64;
  section.properties.reserve(std::min(table.size(), kEntriesReservedAtOnce));
  for (const IdAndOffset& e : table) {
    if (e.id == PID_CODEPAGE) continue;
    Reader r = readerAt(e.offset);
    if (e.id == PID_DICTIONARY) {
      if (HRESULT hr = ToResult(ReadDictionary(r, ctx, section.names)); FAILED(hr)) return hr;
      continue;
    }
    if (e.id == PID_LOCALE || e.id == PID_BEHAVIOR) {
      WORD type, padding;
      ULONG value;
      if (!r.U16(type) || !r.U16(padding) || !r.U32(value) || type != VT_UI4) return STG_E_DOCFILECORRUPT;
      if (e.id == PID_LOCALE) section.locale = value;
      else section.behavior = value;
      continue;
    }
    PropertyEntry entry;
    entry.id = e.id;
    Decoded d = ReadValue(data, sectionOffset + e.offset, sectionOffset + ends.EndOf(e.offset), sectionEnd,
                          ctx.codePage, entry.value);
    if (d == Decoded::kNoMemoryForm) {
      entry.value.Reset();
      Reader raw = readerAt(e.offset);
      WORD type, padding;
      const BYTE* p;
      // The value's extent runs to the next offset, so it takes in any padding: offsets 48 and 64
      // give 16 bytes, of which 12 are kept after the type and padding words.
      std::size_t extent = ends.EndOf(e.offset) - e.offset;
      if (extent < 4 || !raw.U16(type) || !raw.U16(padding) || !raw.Bytes(extent - 4, p))
        return STG_E_DOCFILECORRUPT;
      entry.kept = true;
      entry.keptType = type;
      entry.keptBytes.assign(p, p + (extent - 4));
    } else if (HRESULT hr = ToResult(d); FAILED(hr)) {
      return hr;
    }
    section.properties.push_back(std::move(entry));
  }

  // Names are compared only after the whole table is read, because the behavior property that
  // decides on case may come after the dictionary.
  std::vector<PROPID> nameIds;
  std::vector<std::u16string> keys;
  nameIds.reserve(section.names.size());
  keys.reserve(section.names.size());
  for (const PropertyName& n : section.names) {
    nameIds.push_back(n.id);
    keys.push_back(section.CaseSensitive() ? n.name : FoldedName(n.name));
  }
  std::sort(keys.begin(), keys.end());
  if (HasDuplicateIds(std::move(nameIds)) || std::adjacent_find(keys.begin(), keys.end()) != keys.end())
    return STG_E_DOCFILECORRUPT;
  return S_OK;
}

// ---------------------------------------------------------------- writing

class Writer {
 public:
  std::vector<BYTE>& bytes() { return buf_; }
  std::size_t Size() const { return buf_.size(); }
  void U16(WORD v) { Put(&v, 2); }
  void U32(ULONG v) { Put(&v, 4); }
  void Put(const void* p, std::size_t n) {
    const auto* b = static_cast<const BYTE*>(p);
    buf_.insert(buf_.end(), b, b + n);
  }
  // 13 becomes 16, 16 stays. It counts from the stream's start; sections are aligned before they
  // begin, so offsets inside them come out aligned too.
  void Align() { buf_.resize((buf_.size() + 3) & ~std::size_t{3}, 0); }
  // Overwrites 4 bytes already written; at must come from an earlier U32 placeholder.
  void PatchU32(std::size_t at, ULONG v) { std::memcpy(buf_.data() + at, &v, 4); }

 private:
  std::vector<BYTE> buf_;
};

struct EncodeContext {
  UINT codePage;
};

HRESULT WriteCodePageString(Writer& w, const EncodeContext& ctx, std::u16string_view text) {
  if (ctx.codePage == kCodePageUnicode) {
    // The size is in bytes and counts the terminator: a text of 3 units gives (3 + 1) * 2 = 8.
    w.U32(static_cast<ULONG>((text.size() + 1) * 2));
    w.Put(text.data(), text.size() * 2);
    w.U16(0);
  } else {
    std::string bytes;
    if (!PropWideToBytes(ctx.codePage, text, bytes)) return STG_E_INVALIDPARAMETER;
    w.U32(static_cast<ULONG>(bytes.size() + 1));
    w.Put(bytes.data(), bytes.size());
    w.Put("", 1);
  }
  w.Align();
  return S_OK;
}

HRESULT WriteBstr(Writer& w, const EncodeContext& ctx, BSTR s) {
  // A null BSTR is written as a text of length 0; otherwise the length comes from the BSTR, so
  // embedded nulls are stored.
  return WriteCodePageString(w, ctx, std::u16string_view(s ? s : u"", s ? PropBstrLen(s) : 0));
}

// The text is held as the set keeps it, so that a set rewritten for another
// change keeps its bytes.
HRESULT WriteLpstr(Writer& w, const EncodeContext& ctx, LPCSTR s) {
  std::string_view held(s ? s : "");
  if (ctx.codePage != kCodePageUnicode) {
    w.U32(static_cast<ULONG>(held.size() + 1));
    w.Put(held.data(), held.size());
    w.Put("", 1);
    w.Align();
    return S_OK;
  }
  std::u16string wide;
  // A Unicode set holds the text in UTF-8 and stores it as UTF-16, the reverse of ReadLpstr.
  if (!PropBytesToWide(NarrowCodePage(ctx.codePage), held, wide)) return STG_E_INVALIDPARAMETER;
  return WriteCodePageString(w, ctx, wide);
}

bool IsValidClipData(const CLIPDATA& clip) {
  // A clip without data may have a null pointer; one that declares data must have it, as
  // WriteClipData copies from it.
  return clip.cbSize >= sizeof clip.ulClipFmt && (ClipDataSize(clip) == 0 || clip.pClipData);
}

HRESULT WriteClipData(Writer& w, const CLIPDATA& clip) {
  if (!IsValidClipData(clip)) return STG_E_INVALIDPARAMETER;
  w.U32(clip.cbSize);
  w.U32(static_cast<ULONG>(clip.ulClipFmt));
  w.Put(clip.pClipData, ClipDataSize(clip));
  w.Align();
  return S_OK;
}

void WriteLpwstr(Writer& w, LPCWSTR s) {
  std::u16string_view text(s ? s : u"");
  // Counts units with the terminator, unlike WriteCodePageString, which counts bytes; the code
  // page plays no part, as the text is UTF-16 in either kind of set.
  w.U32(static_cast<ULONG>(text.size() + 1));
  w.Put(text.data(), text.size() * 2);
  w.U16(0);
  w.Align();
}

HRESULT WriteScalar(Writer& w, const EncodeContext& ctx, const PropTypeInfo& info, const PROPVARIANT& v) {
  switch (info.kind) {
    case PropKind::Empty: return S_OK;
    case PropKind::Fixed:
      w.Put(&v.llVal, info.size);
      w.Align();
      return S_OK;
    case PropKind::Decimal: {
      // Mirrors ReadScalar: the first word stays zero, since in memory it holds vt, not part of
      // the number.
      BYTE b[16] = {};
      b[2] = v.decVal.scale;
      b[3] = v.decVal.sign;
      std::memcpy(b + 4, &v.decVal.Hi32, 4);
      std::memcpy(b + 8, &v.decVal.Lo64, 8);
      w.Put(b, 16);
      return S_OK;
    }
    case PropKind::Clsid:
      if (!v.puuid) return STG_E_INVALIDPARAMETER;
      w.Put(v.puuid, 16);
      return S_OK;
    case PropKind::Bstr: return WriteBstr(w, ctx, v.bstrVal);
    case PropKind::Lpstr: return WriteLpstr(w, ctx, v.pszVal);
    case PropKind::Lpwstr: WriteLpwstr(w, v.pwszVal); return S_OK;
    case PropKind::Blob:
      if (v.blob.cbSize && !v.blob.pBlobData) return STG_E_INVALIDPARAMETER;
      w.U32(v.blob.cbSize);
      w.Put(v.blob.pBlobData, v.blob.cbSize);
      w.Align();
      return S_OK;
    case PropKind::ClipData: return v.pclipdata ? WriteClipData(w, *v.pclipdata) : STG_E_INVALIDPARAMETER;
    case PropKind::Variant: break;
  }
  return STG_E_INVALIDPARAMETER;
}

HRESULT WriteTypedValue(Writer& w, const EncodeContext& ctx, const PROPVARIANT& v);

HRESULT WriteVector(Writer& w, const EncodeContext& ctx, const PropTypeInfo& info, const PROPVARIANT& v) {
  ULONG count = v.caub.cElems;
  if (count && !v.caub.pElems) return STG_E_INVALIDPARAMETER;
  w.U32(count);
  if (info.kind == PropKind::Fixed || info.kind == PropKind::Clsid) {
    w.Put(v.caub.pElems, VectorElementSize(info) * count);
    w.Align();
    return S_OK;
  }
  for (ULONG i = 0; i < count; ++i) {
    HRESULT hr = STG_E_INVALIDPARAMETER;
    switch (info.kind) {
      case PropKind::Bstr: hr = WriteBstr(w, ctx, v.cabstr.pElems[i]); break;
      case PropKind::Lpstr: hr = WriteLpstr(w, ctx, v.calpstr.pElems[i]); break;
      case PropKind::Lpwstr: WriteLpwstr(w, v.calpwstr.pElems[i]); hr = S_OK; break;
      case PropKind::Variant: hr = WriteTypedValue(w, ctx, v.capropvar.pElems[i]); break;
      case PropKind::ClipData: hr = WriteClipData(w, v.caclipdata.pElems[i]); break;
      default: break;
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT WriteTypedValue(Writer& w, const EncodeContext& ctx, const PROPVARIANT& v) {
  const PropTypeInfo* info = FindPropType(v.vt & VT_TYPEMASK);
  if (!info) return STG_E_INVALIDPARAMETER;
  w.U16(v.vt);
  w.U16(0);
  return (v.vt & VT_VECTOR) ? WriteVector(w, ctx, *info, v) : WriteScalar(w, ctx, *info, v);
}

void WriteDictionary(Writer& w, const EncodeContext& ctx, const std::vector<PropertyName>& names) {
  w.U32(static_cast<ULONG>(names.size()));
  for (const PropertyName& n : names) {
    w.U32(n.id);
    if (ctx.codePage == kCodePageUnicode) {
      w.U32(static_cast<ULONG>(n.name.size() + 1));
      w.Put(n.name.data(), n.name.size() * 2);
      w.U16(0);
      w.Align();
    } else {
      std::string bytes;
      PropWideToBytes(ctx.codePage, n.name, bytes);
      w.U32(static_cast<ULONG>(bytes.size() + 1));
      w.Put(bytes.data(), bytes.size());
      w.Put("", 1);
    }
  }
  // In other code pages names follow each other unaligned, so one alignment after the last is what
  // brings the next value back to a multiple of 4.
  w.Align();
}

HRESULT WriteSection(Writer& w, const PropertySection& s) {
  const std::size_t start = w.Size();
  const bool hasNames = !s.names.empty();
  // Must equal the number of begin calls below, since the table is laid out before the values.
  // Code page, locale, names and 2 properties make 5 entries, a 40-byte table and a first value at
  // 48.
  const std::size_t count = 1 + s.locale.has_value() + s.behavior.has_value() + hasNames + s.properties.size();
  w.U32(0);  // size, patched below
  w.U32(static_cast<ULONG>(count));
  const std::size_t table = w.Size();
  for (std::size_t i = 0; i < count; ++i) {
    w.U32(0);
    w.U32(0);
  }
  std::size_t slot = 0;
  // Fills the next table slot with the id and the current distance from the section's start, so it
  // must be called right before the value is written.
  auto begin = [&](PROPID id) {
    w.PatchU32(table + slot * 8, id);
    w.PatchU32(table + slot * 8 + 4, static_cast<ULONG>(w.Size() - start));
    ++slot;
  };
  EncodeContext ctx{s.codePage};

  // Written even if the parsed set had none, so the page its texts were read in becomes explicit.
  begin(PID_CODEPAGE);
  w.U16(VT_I2);
  w.U16(0);
  w.U16(static_cast<WORD>(s.codePage));
  w.Align();
  for (auto [id, value] : {std::pair{PID_LOCALE, s.locale}, std::pair{PID_BEHAVIOR, s.behavior}}) {
    if (!value) continue;
    begin(id);
    w.U16(VT_UI4);
    w.U16(0);
    w.U32(*value);
  }
  if (hasNames) {
    begin(PID_DICTIONARY);
    WriteDictionary(w, ctx, s.names);
  }
  for (const PropertyEntry& p : s.properties) {
    begin(p.id);
    if (p.kept) {
      // keptBytes begins after the type and padding words, so both are written again here.
      w.U16(p.keptType);
      w.U16(0);
      w.Put(p.keptBytes.data(), p.keptBytes.size());
      w.Align();
    } else if (HRESULT hr = WriteTypedValue(w, ctx, p.value.get()); FAILED(hr)) {
      return hr;
    }
    // Checked after each property, so an oversized set stops early instead of growing to its full
    // length in memory.
    if (w.Size() > kMaxWrittenSetSize) return STG_E_MEDIUMFULL;
  }
  w.PatchU32(start, static_cast<ULONG>(w.Size() - start));
  return S_OK;
}

// Version 1 is needed for types whose row says so, such as VT_I1, whether alone, as a vector or
// inside a variant vector.
WORD RequiredVersion(const PROPVARIANT& v) {
  if (const PropTypeInfo* info = FindPropType(v.vt & VT_TYPEMASK); info && info->version > 0) return 1;
  if (v.vt == (VT_VECTOR | VT_VARIANT))
    for (ULONG i = 0; i < v.capropvar.cElems; ++i)
      if (RequiredVersion(v.capropvar.pElems[i]) > 0) return 1;
  return 0;
}

WORD RequiredVersion(const PropertySetData& set) {
  for (const PropertySection& s : set.sections) {
    if (s.behavior) return 1;
    for (const PropertyEntry& p : s.properties) {
      // A kept value has no decoded form to look up, so its stored type decides: arrays need
      // version 1.
      if (p.kept ? (p.keptType & VT_ARRAY) != 0 : RequiredVersion(p.value.get()) > 0) return 1;
    }
  }
  return 0;
}

// A text the set's code page lacks a character of would be stored damaged.
HRESULT CheckTexts(const PROPVARIANT& v, UINT codePage) {
  // UTF-16 units are stored as they are, so nothing can be lost.
  if (codePage == kCodePageUnicode) return S_OK;
  auto check = [&](std::u16string_view text) {
    return IsLosslessInCodePage(codePage, text) ? S_OK : STG_E_INVALIDPARAMETER;
  };
  // A caller's VT_LPSTR text is in the ANSI code page.
  auto checkAnsi = [&](LPCSTR text) {
    std::u16string wide;
    if (codePage == PropAnsiCodePage()) return S_OK;
    return PropBytesToWide(PropAnsiCodePage(), text ? text : "", wide) ? check(wide) : STG_E_INVALIDPARAMETER;
  };
  switch (v.vt) {
    case VT_BSTR: return check(std::u16string_view(v.bstrVal ? v.bstrVal : u"", PropBstrLen(v.bstrVal)));
    case VT_VECTOR | VT_BSTR:
      for (ULONG i = 0; i < v.cabstr.cElems; ++i)
        if (HRESULT hr = check(v.cabstr.pElems[i] ? v.cabstr.pElems[i] : u""); FAILED(hr)) return hr;
      return S_OK;
    case VT_LPSTR: return checkAnsi(v.pszVal);
    case VT_VECTOR | VT_LPSTR:
      for (ULONG i = 0; i < v.calpstr.cElems; ++i)
        if (HRESULT hr = checkAnsi(v.calpstr.pElems[i]); FAILED(hr)) return hr;
      return S_OK;
    case VT_VECTOR | VT_VARIANT:
      for (ULONG i = 0; i < v.capropvar.cElems; ++i)
        if (HRESULT hr = CheckTexts(v.capropvar.pElems[i], codePage); FAILED(hr)) return hr;
      return S_OK;
    // VT_LPWSTR needs no check, as it is stored in UTF-16 whatever the code page.
    default: return S_OK;
  }
}

}  // namespace

// ---------------------------------------------------------------- sections

PropertyEntry* PropertySection::Find(PROPID id) {
  for (PropertyEntry& p : properties)
    if (p.id == id) return &p;
  return nullptr;
}

const PropertyName* PropertySection::FindName(std::u16string_view name) const {
  for (const PropertyName& n : names)
    if (NamesEqual(n.name, name, CaseSensitive())) return &n;
  return nullptr;
}

const PropertyName* PropertySection::FindNameOf(PROPID id) const {
  for (const PropertyName& n : names)
    if (n.id == id) return &n;
  return nullptr;
}

bool PropertySection::IsIdUsed(PROPID id) const {
  // A named id counts as used even with no value stored under it.
  if (FindNameOf(id)) return true;
  for (const PropertyEntry& p : properties)
    if (p.id == id) return true;
  return false;
}

bool NamesEqual(std::u16string_view a, std::u16string_view b, bool caseSensitive) {
  if (a.size() != b.size()) return false;
  if (caseSensitive) return a == b;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

// ---------------------------------------------------------------- stream

HRESULT ParsePropertySet(const BYTE* data, std::size_t size, PropertySetData& out) {
  try {
    // Emptied first, and again when a section fails, so no half-read sections reach the caller.
    out = PropertySetData{};
    if (!data || size < kStreamHeaderSize) return STG_E_INVALIDHEADER;
    if (size > kMaxReadSetSize) return STG_E_DOCFILECORRUPT;
    Reader r(data, 0, size);
    WORD byteOrder = 0;
    ULONG sections = 0;
    // These header reads cannot fail, as size is at least 28.
    r.U16(byteOrder);
    r.U16(out.version);
    r.U32(out.osVersion);
    r.Fixed(&out.clsid, 16);
    r.U32(sections);
    if (byteOrder != kByteOrder || out.version > 1) return STG_E_INVALIDHEADER;
    if (sections == 0 || sections > kMaxSections || r.Remaining() < sections * kSectionEntrySize)
      return STG_E_INVALIDHEADER;
    std::vector<std::pair<FMTID, ULONG>> entries(sections);
    for (auto& [fmtid, offset] : entries) {
      r.Fixed(&fmtid, 16);
      r.U32(offset);
      // Section offsets must lie beyond the entries: 48 or more for one section, 68 for two.
      if (offset < kStreamHeaderSize + sections * kSectionEntrySize || offset >= size)
        return STG_E_DOCFILECORRUPT;
    }
    for (auto& [fmtid, offset] : entries) {
      PropertySection section;
      section.fmtid = fmtid;
      if (HRESULT hr = ParseSection(data, size, offset, section); FAILED(hr)) {
        out = PropertySetData{};
        return hr;
      }
      out.sections.push_back(std::move(section));
    }
    return S_OK;
  } catch (const std::bad_alloc&) {
    out = PropertySetData{};
    return E_OUTOFMEMORY;
  } catch (...) {
    out = PropertySetData{};
    return E_UNEXPECTED;
  }
}

HRESULT SerializePropertySet(const PropertySetData& set, std::vector<BYTE>& out) {
  try {
    if (set.sections.empty() || set.sections.size() > kMaxSections) return STG_E_INVALIDPARAMETER;
    Writer w;
    w.U16(kByteOrder);
    // The version is worked out from the contents, not taken from set.version, so adding a VT_I1
    // raises it.
    w.U16(RequiredVersion(set));
    w.U32(set.osVersion);
    w.Put(&set.clsid, 16);
    w.U32(static_cast<ULONG>(set.sections.size()));
    const std::size_t entries = w.Size();
    for (const PropertySection& s : set.sections) {
      w.Put(&s.fmtid, 16);
      w.U32(0);
    }
    for (std::size_t i = 0; i < set.sections.size(); ++i) {
      w.Align();
      // The offset field follows the 16-byte FMTID: entries is 28 here, so the two fields lie at
      // 44 and 64.
      w.PatchU32(entries + i * kSectionEntrySize + 16, static_cast<ULONG>(w.Size()));
      if (HRESULT hr = WriteSection(w, set.sections[i]); FAILED(hr)) return hr;
    }
    if (w.Size() > kMaxWrittenSetSize) return STG_E_MEDIUMFULL;
    // out changes only here, so a failure leaves the caller's bytes as they were.
    out = std::move(w.bytes());
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_UNEXPECTED;
  }
}

// A name of 5 units gives 8 + 18 + 3 + 12 = 41.
std::size_t NameSizeBound(std::size_t nameLength) {
  // Id, length, the name in the widest form a code page gives it (three
  // bytes a unit in UTF-8) with its terminator, padding; and the
  // dictionary's own count and table entry, should this be its first name.
  return 8 + (nameLength + 1) * 3 + 3 + 12;
}

std::size_t PropertySizeBound(const PROPVARIANT& value, UINT codePage, std::size_t nameLength) {
  Writer w;
  EncodeContext ctx{codePage};
  // A value that cannot be written answers more than the limit, so a size check against
  // kMaxWrittenSetSize refuses it.
  if (FAILED(WriteTypedValue(w, ctx, value))) return kMaxWrittenSetSize + 1;
  w.Align();
  // The 8 bytes are its table entry: a VT_I4 counts 4 of type, 4 of value and 8, so 16.
  return w.Size() + 8 + (nameLength ? NameSizeBound(nameLength) : 0);
}

HRESULT CheckWritableValue(const PROPVARIANT& value, bool simple) {
  VARTYPE vt = value.vt;
  VARTYPE base = vt & VT_TYPEMASK;
  if (vt & (VT_BYREF | VT_ARRAY | VT_RESERVED)) return STG_E_INVALIDPARAMETER;
  // Streams and storages are told apart from unknown types so that a simple set answers
  // STG_E_PROPSETMISMATCHED.
  if (base == VT_STREAM || base == VT_STORAGE || base == VT_STREAMED_OBJECT || base == VT_STORED_OBJECT ||
      base == VT_VERSIONED_STREAM)
    return simple ? STG_E_PROPSETMISMATCHED : STG_E_INVALIDPARAMETER;
  const PropTypeInfo* info = FindPropType(base);
  if (!info) return STG_E_INVALIDPARAMETER;
  if (!(vt & VT_VECTOR)) {
    if (!info->scalar) return STG_E_INVALIDPARAMETER;
    if (info->kind == PropKind::Clsid && !value.puuid) return STG_E_INVALIDPARAMETER;
    if (info->kind == PropKind::Blob && value.blob.cbSize && !value.blob.pBlobData) return STG_E_INVALIDPARAMETER;
    if (info->kind == PropKind::ClipData && !(value.pclipdata && IsValidClipData(*value.pclipdata)))
      return STG_E_INVALIDPARAMETER;
    return S_OK;
  }
  if (!info->vector) return STG_E_INVALIDPARAMETER;
  if (value.caub.cElems && !value.caub.pElems) return STG_E_INVALIDPARAMETER;
  if (info->kind == PropKind::ClipData) {
    for (ULONG i = 0; i < value.caclipdata.cElems; ++i)
      if (!IsValidClipData(value.caclipdata.pElems[i])) return STG_E_INVALIDPARAMETER;
  }
  if (info->kind == PropKind::Variant) {
    for (ULONG i = 0; i < value.capropvar.cElems; ++i) {
      const PROPVARIANT& e = value.capropvar.pElems[i];
      // Bits beyond the base type mean a nested vector or the like, which ReadTypedValue would not
      // decode as an element on the way back.
      const PropTypeInfo* ei = (e.vt & ~VT_TYPEMASK) ? nullptr : FindPropType(e.vt);
      if (!ei || !ei->variantElement) return STG_E_INVALIDPARAMETER;
      // The element is a scalar by now, so this goes one level deep.
      if (HRESULT hr = CheckWritableValue(e, simple); FAILED(hr)) return hr;
    }
  }
  return S_OK;
}

HRESULT CheckEncodableValue(const PROPVARIANT& value, UINT codePage) {
  try {
    return CheckTexts(value, codePage);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT ParsePropertySetForFuzzing(const BYTE* data, std::size_t size) {
  PropertySetData set;
  if (HRESULT hr = ParsePropertySet(data, size, set); FAILED(hr)) return hr;
  for (const PropertySection& s : set.sections) {
    for (const PropertyEntry& p : s.properties) {
      // Kept values have no PROPVARIANT to hand out.
      if (p.kept) continue;
      PROPVARIANT handedOut;
      if (HRESULT hr = ToCallerForm(p.value.get(), s.codePage, &handedOut); FAILED(hr)) return hr;
      PropVariantClear(&handedOut);
    }
  }
  std::vector<BYTE> bytes;
  if (HRESULT hr = SerializePropertySet(set, bytes); FAILED(hr)) return hr;
  PropertySetData again;
  // Answers whether what was written can be read again; the two sets are not compared.
  return ParsePropertySet(bytes.data(), bytes.size(), again);
}

}  // namespace kelo::stg
