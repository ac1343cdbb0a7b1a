// CArchive: the byte layout of the chart settings archive over a stream,
// as the class library's archive writes it: little-endian numbers, 32-bit
// booleans, counted strings, fonts as their 60 bytes, and object records
// that name an object's class (or refer to a class or an object already in
// the archive) before the object's own fields.
//
// Strings: a length of 0..254 in one byte; else 0xFF and a 16-bit length
// below 0xFFFF; else 0xFF, 0xFFFF and a 32-bit length; the characters
// follow in the ANSI code page. A string of UTF-16 characters is marked by
// 0xFF 0xFFFE before its length; it is read and converted, never written.
//
// Object records: 0x0000 for no object; 0xFFFF, the schema, the name's
// length and the class name for a class met for the first time; 0x8000 |
// n for the class entered as number n; n alone for the object entered as
// number n (0x7FFF and a 32-bit tag for numbers from 0x7FFF up). Classes
// and objects are numbered together from 1 in the order they first appear.
//
// A failure is sticky: once a read or write fails, every further one
// fails and reads give zeros, so a reader checks Ok() before it keeps what
// it read. Loading reads only as far as the data goes and never allocates
// ahead of it; every count is checked against a limit by its reader.
// Closing a loading archive puts the stream back to the end of the
// archive's data; closing a storing one writes what is buffered.
#pragma once

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/stg/storage.h"
#include "views/chart/model/gdi_types.h"
#include "views/chart/model/serializable.h"

namespace kelo::chart {

class CArchive {
 public:
  enum Mode { kStore, kLoad };
  static constexpr std::size_t kBufferSize = 4096;
  // The longest string a reader accepts, in characters.
  static constexpr DWORD kMaxStringLength = 1u << 20;

  // The archive keeps a reference to the stream until it is closed.
  CArchive(IStream* stream, Mode mode);
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsStoring() const { return mode_ == kStore; }
  bool IsLoading() const { return mode_ == kLoad; }
  bool Ok() const { return ok_; }
  // Marks the archive failed (a reader that met a value it cannot take).
  bool Fail();
  // Writes the buffer out or gives the unread bytes back; false when the
  // archive had failed or the stream refused.
  bool Close();

  bool Write(const void* data, std::size_t size);
  bool Read(void* data, std::size_t size);

  bool WriteInt(LONG value) { return Write(&value, 4); }
  bool WriteBool(bool value) { return WriteInt(value ? 1 : 0); }
  bool WriteByte(BYTE value) { return Write(&value, 1); }
  bool WriteShort(SHORT value) { return Write(&value, 2); }
  bool WriteWord(WORD value) { return Write(&value, 2); }
  bool WriteDouble(double value) { return Write(&value, 8); }
  bool WriteString(const CString& text);
  bool WriteFont(const LOGFONT& font) { return Write(&font, sizeof font); }

  bool ReadInt(LONG& value);
  // Any value other than 0 reads as true.
  bool ReadBool(bool& value);
  bool ReadByte(BYTE& value);
  bool ReadShort(SHORT& value);
  bool ReadWord(WORD& value);
  bool ReadDouble(double& value);
  bool ReadString(CString& text);
  bool ReadFont(LOGFONT& font);
  // A count of at most `limit`; a negative or larger one fails the archive.
  bool ReadCount(LONG& count, LONG limit);

  // An object record for the object (or the null record). The object's
  // fields follow through its Serialize.
  bool WriteObject(CSerializable* object);
  // Reads an object record whose class must be one of `allowed` with the
  // same schema. A new object is made and read; it belongs to the caller
  // (`is_new`), also when false is answered. A reference to an object read
  // earlier is accepted only with `allow_reference` and when that object
  // is of an allowed class; it is shared, not new.
  struct Loaded {
    CSerializable* object = nullptr;
    bool is_new = false;
  };
  bool ReadObject(std::span<const CClassEntry> allowed, bool allow_reference, Loaded& loaded);

 private:
  struct LoadEntry {
    const CClassEntry* entry;    // the class (of the object, for an object)
    CSerializable* object;       // null for a class entry
  };

  bool FlushBuffer();
  bool ReadStringLength(DWORD& length, bool& wide);
  bool FillBuffer();
  bool WriteClass(const CRuntimeClass& runtime_class);
  bool ReadClassTag(std::span<const CClassEntry> allowed, WORD tag, const CClassEntry*& entry,
                    CSerializable*& reference);

  CComPtr<IStream> stream_;
  Mode mode_;
  bool ok_ = true;
  bool closed_ = false;
  std::vector<BYTE> buffer_;
  std::size_t position_ = 0;  // next byte of the buffer
  std::size_t filled_ = 0;    // bytes of the buffer that hold data (loading)
  // Storing: the number every class and object written has got.
  DWORD next_number_ = 1;
  std::unordered_map<const void*, DWORD> stored_;
  // Loading: every class and object by its number (index 0 stands for none).
  std::vector<LoadEntry> loaded_;
};

}  // namespace kelo::chart
