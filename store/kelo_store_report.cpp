/*
 * Reads and writes a section's text through one stream clone, which the first successful call to
 * OpenStream or CreateStream takes and later calls share. The clone keeps its position between
 * calls, so Rewind returns it to the start, and a section that has no stream yet needs
 * CreateStream before SetText.
 */
#include "store/kelo_store_report.h"

#include "record_format/stream_data.h"

namespace kelo::store {

using kelo::storage::sofNone;
using kelo::corelib::CKeloStream;

namespace stream_data = kelo::record_format::stream_data;

LPCSTR CKeloStoreReport::GetClassId() { return kelo::record_format::SectionClass(stream_data::kSection); }
LPCSTR CKeloStoreReport::GetStorageName() { return kelo::record_format::SectionName(stream_data::kSection); }

bool CKeloStoreReport::Hold(const CKeloStream& stream) {
  if (!stream.IsValid()) return false;
  CKeloStream clone = stream.Clone();
  if (!clone.IsValid()) return false;
  clone.SeekToBegin();
  // Replaced only once the clone has worked, so a failed call leaves the held stream alone.
  stream_ = clone;
  return true;
}

bool CKeloStoreReport::OpenStream() {
  if (stream_.IsValid()) return true;
  if (!HasNode()) return false;
  const CString name = GetName();
  if (name.IsEmpty()) return false;
  return Hold(storage_.GetStream(name, sofNone));
}

bool CKeloStoreReport::CreateStream() {
  if (stream_.IsValid()) return true;
  if (!HasNode()) return false;
  const CString name = GetName();
  if (name.IsEmpty()) return Hold(storage_.CreateStream(nullptr, sofNone));
  // Reusing an existing stream keeps the text it already has.
  CKeloStream existing = storage_.GetStream(name, sofNone);
  return Hold(existing.IsValid() ? existing : storage_.CreateStream(name, sofNone));
}

bool CKeloStoreReport::Rewind() { return OpenStream() && stream_.SeekToBegin(); }

bool CKeloStoreReport::GetText(CString& text, std::optional<ULONG> start) {
  text.Empty();
  if (!OpenStream()) return false;
  return stream_.ReadString(text, start);
}

bool CKeloStoreReport::SetText(LPCSTR text) {
  if (text == nullptr || !OpenStream()) return false;
  return stream_.WriteString(text);
}

}  // namespace kelo::store
