#include "parsers/framework/store_section.h"

#include "platform/atl/cstring.h"
#include "record_format/stages.h"

namespace kelo::parsers {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace format = kelo::record_format;

bool CStoreSection::Checked(bool written) const {
  if (!written && tally_ != nullptr) tally_->NoteFailure();
  return written;
}

CKeloStream CStoreSection::OpenOwnStream(const CKeloStorage& owner) const {
  if (!owner.IsValid()) return {};
  CString name = owner.GetName();
  CKeloStream stream = owner.GetStream(name.GetString());
  if (stream.IsValid()) return stream;
  stream = owner.CreateStream(name.GetString());
  if (!Checked(stream.IsValid())) return {};
  owner.NotifyClients(STORE_CHANGE_TYPE_INSERT, stream.GetInterface());
  return stream;
}

CKeloStorage CStoreSection::CreateNumberedEntry(LPCSTR prefix, LPCSTR class_id, format::UnsignedField count) const {
  if (!IsValid()) return {};
  ULONG n = format::Read(*this, count);
  CKeloStorage entry = CreateStorage(format::EntryName(prefix, n).GetString());
  if (!Checked(entry.IsValid())) return {};
  Checked(entry.SetClass(class_id));
  Checked(format::Store(GetProperty(count.id), count, n + 1, false, true));
  return entry;
}

}  // namespace kelo::parsers
