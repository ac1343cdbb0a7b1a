/*
 * Moves typed values between memory and a stream through one fixed buffer, in the direction set at
 * construction. Every typed call ends in Write or Read, which flush or refill the buffer and
 * record a failure in ok_, so a run of calls can be judged by its last result. Object records add
 * a numbering that is never stored: stored_ while writing and loaded_ while reading must grow by
 * the same steps in the same order, or later references point to the wrong entry. Close has to run
 * before the stream is used by others.
 */
#include "views/chart/model/archive.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/text/code_page.h"

namespace kelo::chart {
namespace {

constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000;
// The class library refuses class names of 64 characters and more.
constexpr WORD kMaxClassNameLength = 63;
constexpr WORD kUnicodeMarker = 0xFFFE;

bool IsAllowed(std::span<const CClassEntry> allowed, const CRuntimeClass* runtime_class) {
  return std::any_of(allowed.begin(), allowed.end(),
                     [&](const CClassEntry& entry) { return entry.runtime_class == runtime_class; });
}

}  // namespace

CArchive::CArchive(IStream* stream, Mode mode) : stream_(stream), mode_(mode) {
  buffer_.resize(kBufferSize);
  // Fills index 0, so that the first class read lands at 1, where next_number_ starts when
  // storing.
  loaded_.push_back({nullptr, nullptr});
  if (!stream_) ok_ = false;
}

CArchive::~CArchive() { Close(); }

bool CArchive::Fail() {
  ok_ = false;
  return false;
}

bool CArchive::Close() {
  if (closed_) return ok_;
  // Set before the work, so that the destructor's call after an explicit Close neither flushes nor
  // seeks a second time.
  closed_ = true;
  if (!stream_) return false;
  if (IsStoring()) {
    // After a failure the rest of the buffer is dropped, but blocks flushed earlier are already in
    // the stream.
    if (ok_) FlushBuffer();
  } else if (filled_ > position_) {
    LARGE_INTEGER back;
    // FillBuffer reads ahead of what is asked for. With 4096 bytes filled and 100 consumed, the
    // stream moves back by 3996.
    back.QuadPart = -static_cast<LONGLONG>(filled_ - position_);
    if (FAILED(stream_->Seek(back, STREAM_SEEK_CUR, nullptr))) ok_ = false;
  }
  stream_ = nullptr;
  return ok_;
}

bool CArchive::FlushBuffer() {
  if (position_ == 0) return ok_;
  ULONG written = 0;
  HRESULT hr = stream_->Write(buffer_.data(), static_cast<ULONG>(position_), &written);
  // A short write counts as a failure too, since the bytes left over would be lost once position_
  // returns to 0.
  if (FAILED(hr) || written != position_) return Fail();
  position_ = 0;
  return true;
}

bool CArchive::FillBuffer() {
  ULONG read = 0;
  HRESULT hr = stream_->Read(buffer_.data(), static_cast<ULONG>(buffer_.size()), &read);
  // A stream may deliver fewer bytes than asked without being at its end, so only a read of
  // nothing fails; filled_ takes the real count.
  if (FAILED(hr) || read == 0) return Fail();
  position_ = 0;
  filled_ = read;
  return true;
}

bool CArchive::Write(const void* data, std::size_t size) {
  if (!ok_ || closed_ || !IsStoring()) return Fail();
  const BYTE* bytes = static_cast<const BYTE*>(data);
  while (size > 0) {
    // A full buffer is flushed only when another byte needs room, so the last block waits for
    // Close even if it is exactly full.
    if (position_ == buffer_.size() && !FlushBuffer()) return false;
    std::size_t part = std::min(size, buffer_.size() - position_);
    std::memcpy(buffer_.data() + position_, bytes, part);
    position_ += part;
    bytes += part;
    size -= part;
  }
  return true;
}

bool CArchive::Read(void* data, std::size_t size) {
  BYTE* bytes = static_cast<BYTE*>(data);
  if (!ok_ || closed_ || !IsLoading()) {
    std::memset(bytes, 0, size);
    return Fail();
  }
  while (size > 0) {
    if (position_ == filled_ && !FillBuffer()) {
      // Clears only the part not delivered. Bytes copied in earlier rounds stay, so the result,
      // not the value, tells whether the read succeeded.
      std::memset(bytes, 0, size);
      return false;
    }
    std::size_t part = std::min(size, filled_ - position_);
    std::memcpy(bytes, buffer_.data() + position_, part);
    position_ += part;
    bytes += part;
    size -= part;
  }
  return true;
}

bool CArchive::ReadInt(LONG& value) {
  value = 0;
  return Read(&value, 4);
}

bool CArchive::ReadBool(bool& value) {
  LONG number = 0;
  bool ok = ReadInt(number);
  value = number != 0;
  return ok;
}

bool CArchive::ReadByte(BYTE& value) {
  value = 0;
  return Read(&value, 1);
}

bool CArchive::ReadShort(SHORT& value) {
  value = 0;
  return Read(&value, 2);
}

bool CArchive::ReadWord(WORD& value) {
  value = 0;
  return Read(&value, 2);
}

bool CArchive::ReadDouble(double& value) {
  value = 0.0;
  return Read(&value, 8);
}

bool CArchive::ReadFont(LOGFONT& font) {
  font = LOGFONT();
  if (!Read(&font, sizeof font)) return false;
  // A face name must end inside its field.
  font.lfFaceName[sizeof font.lfFaceName - 1] = '\0';
  return true;
}

bool CArchive::ReadCount(LONG& count, LONG limit) {
  if (!ReadInt(count)) return false;
  if (count < 0 || count > limit) {
    // A loop that runs on the count without checking the result then does nothing.
    count = 0;
    return Fail();
  }
  return true;
}

bool CArchive::WriteString(const CString& text) {
  DWORD length = static_cast<DWORD>(text.GetLength());
  if (length < 0xFF) {
    WriteByte(static_cast<BYTE>(length));
  } else if (length < 0xFFFE) {
    // The bound is 0xFFFE, not 0xFFFF, because ReadStringLength takes the word 0xFFFE as the
    // UTF-16 marker. 255 characters give FF FF 00; 65534 already take the 32-bit form.
    WriteByte(0xFF);
    WriteWord(static_cast<WORD>(length));
  } else {
    WriteByte(0xFF);
    WriteWord(0xFFFF);
    WriteInt(static_cast<LONG>(length));
  }
  // Write refuses once ok_ is false, so this result also covers the length written above, even for
  // an empty string.
  return Write(text.GetString(), length);
}

bool CArchive::ReadStringLength(DWORD& length, bool& wide) {
  length = 0;
  wide = false;
  BYTE short_length = 0;
  if (!ReadByte(short_length)) return false;
  if (short_length < 0xFF) {
    length = short_length;
    return true;
  }
  WORD word_length = 0;
  if (!ReadWord(word_length)) return false;
  if (word_length == kUnicodeMarker) {
    // The length proper follows the marker, in the same steps.
    wide = true;
    if (!ReadByte(short_length)) return false;
    if (short_length < 0xFF) {
      length = short_length;
      return true;
    }
    if (!ReadWord(word_length)) return false;
  }
  if (word_length < 0xFFFF) {
    length = word_length;
    return true;
  }
  LONG long_length = 0;
  if (!ReadInt(long_length)) return false;
  // A negative number turns into a huge length, for example -1 into 0xFFFFFFFF, which ReadString
  // rejects by its limit.
  length = static_cast<DWORD>(long_length);
  return true;
}

bool CArchive::ReadString(CString& text) {
  text.Empty();
  bool wide = false;
  DWORD length = 0;
  if (!ReadStringLength(length, wide)) return false;
  // Checked before the length is multiplied by the unit and before the conversion narrows it to
  // int.
  if (length > kMaxStringLength) return Fail();

  // Read piece by piece, so that a length the data does not hold costs no
  // more memory than the data.
  std::size_t unit = wide ? 2 : 1;
  std::string bytes;
  std::size_t remaining = static_cast<std::size_t>(length) * unit;
  BYTE chunk[kBufferSize];
  while (remaining > 0) {
    std::size_t part = std::min(remaining, sizeof chunk);
    if (!Read(chunk, part)) return false;
    bytes.append(reinterpret_cast<const char*>(chunk), part);
    remaining -= part;
  }
  if (!wide) {
    text = CString(bytes.data(), static_cast<int>(bytes.size()));
    return true;
  }
  std::u16string characters(length, u'\0');
  std::memcpy(characters.data(), bytes.data(), bytes.size());
  std::string ansi = kelo::text::FromUtf16(characters);
  text = CString(ansi.data(), static_cast<int>(ansi.size()));
  return true;
}

bool CArchive::WriteClass(const CRuntimeClass& runtime_class) {
  // Classes and objects are known by address in the same map. An object must therefore stay alive
  // until storing ends; another one made at its address would be written as a reference to it.
  auto known = stored_.find(&runtime_class);
  if (known != stored_.end()) {
    // Number 3 gives 0x8003. 0x7FFF has to take the long form, because 0x8000 | 0x7FFF would be
    // 0xFFFF, the tag of a new class.
    if (known->second < kBigObjectTag) return WriteWord(static_cast<WORD>(kClassTag | known->second));
    WriteWord(kBigObjectTag);
    return WriteInt(static_cast<LONG>(kBigClassTag | known->second));
  }
  std::size_t name_length = std::strlen(runtime_class.class_name);
  WriteWord(kNewClassTag);
  WriteWord(runtime_class.schema);
  WriteWord(static_cast<WORD>(name_length));
  Write(runtime_class.class_name, name_length);
  stored_[&runtime_class] = next_number_++;
  return ok_;
}

bool CArchive::WriteObject(CSerializable* object) {
  if (!object) return WriteWord(kNullTag);
  auto known = stored_.find(object);
  if (known != stored_.end()) {
    if (known->second < kBigObjectTag) return WriteWord(static_cast<WORD>(known->second));
    WriteWord(kBigObjectTag);
    return WriteInt(static_cast<LONG>(known->second));
  }
  if (!WriteClass(object->GetRuntimeClass())) return false;
  // Numbered after its class and before its fields, so that a field pointing back to the object
  // becomes a reference instead of endless recursion. The first object gets 2 after its class 1; a
  // second of that class writes 0x8001 and gets 3.
  stored_[object] = next_number_++;
  return object->Serialize(*this) && ok_;
}

bool CArchive::ReadClassTag(std::span<const CClassEntry> allowed, WORD tag, const CClassEntry*& entry,
                            CSerializable*& reference) {
  entry = nullptr;
  reference = nullptr;
  if (tag == kNewClassTag) {
    WORD schema = 0;
    WORD name_length = 0;
    if (!ReadWord(schema) || !ReadWord(name_length)) return false;
    if (name_length > kMaxClassNameLength) return Fail();
    char name[kMaxClassNameLength + 1] = {};
    if (!Read(name, name_length)) return false;
    for (const CClassEntry& candidate : allowed) {
      // Name and schema must both match; a class stored under another schema is refused rather
      // than read with the wrong fields.
      if (std::strcmp(candidate.runtime_class->class_name, name) == 0 && candidate.runtime_class->schema == schema)
        entry = &candidate;
    }
    if (!entry) return Fail();
    // The entry points into the caller's list and is used again by later records, so that list
    // must outlive the loading, not just this call.
    loaded_.push_back({entry, nullptr});
    return true;
  }

  DWORD full_tag = 0;
  if (tag == kBigObjectTag) {
    LONG big = 0;
    if (!ReadInt(big)) return false;
    full_tag = static_cast<DWORD>(big);
  } else {
    // Brings the short tag into the long form by moving the class bit from 15 to 31: 0x8003
    // becomes 0x80000003, and 0x0005 stays 5.
    full_tag = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);
  }
  DWORD number = full_tag & ~kBigClassTag;
  // Number 0 is the filler entry without a class, which the next lines would dereference.
  if (number == 0 || number >= loaded_.size()) return Fail();
  const LoadEntry& known = loaded_[number];
  // The class was accepted under the list of an earlier call, and this call may allow fewer.
  if (!IsAllowed(allowed, known.entry->runtime_class)) return Fail();
  bool names_class = (full_tag & kBigClassTag) != 0;
  // The class bit must agree with the kind of entry: if number 2 is an object, 0x8002 fails, and
  // so does a plain 1 when 1 is a class.
  if (names_class != (known.object == nullptr)) return Fail();
  // The entry of the allowed list, which knows how to make the class.
  for (const CClassEntry& candidate : allowed)
    if (candidate.runtime_class == known.entry->runtime_class) entry = &candidate;
  if (!names_class) reference = known.object;
  return true;
}

bool CArchive::ReadObject(std::span<const CClassEntry> allowed, bool allow_reference, Loaded& loaded) {
  loaded = Loaded();
  WORD tag = 0;
  if (!ReadWord(tag)) return false;
  // The null record succeeds with a null object, so a caller that needs one must test for it.
  if (tag == kNullTag) return true;
  const CClassEntry* entry = nullptr;
  CSerializable* reference = nullptr;
  if (!ReadClassTag(allowed, tag, entry, reference)) return false;
  if (reference) {
    if (!allow_reference) return Fail();
    loaded.object = reference;
    return true;
  }
  std::unique_ptr<CSerializable> made = entry->create();
  if (!made) return Fail();
  // Ownership passes before the fields are read, because loaded_ keeps the bare pointer for later
  // references. The caller must keep the object alive while loading goes on, and must free it
  // after a failure as well.
  CSerializable* object = made.release();  // the caller's, as `is_new` says
  loaded.object = object;
  loaded.is_new = true;
  // Entered before Serialize, matching WriteObject, so that nested records get the same numbers. A
  // nested reference may thus yield an object whose fields are only partly read.
  loaded_.push_back({entry, object});
  return object->Serialize(*this) && ok_;
}

}  // namespace kelo::chart
