#include "parsers/framework/store_section.h"

#include "platform/atl/cstring.h"
#include "parsers/framework/record_layout.h"

using namespace kelo::parsers;

CKeloStream CStoreSection::OpenOwnStream(const CKeloStorage& owner) {
  if (!owner.IsValid()) return {};
  CString name = owner.GetName();
  CKeloStream stream = owner.GetStream(name.GetString());
  if (stream.IsValid()) return stream;
  stream = owner.CreateStream(name.GetString());
  if (stream.IsValid()) owner.NotifyClients(layout::kNotifyAdded, stream.GetInterface());
  return stream;
}

ULONG CStoreSection::GetEntryCount() const {
  if (!IsValid()) return 0;
  CKeloProperty count = GetProperty(layout::entries::kCount);
  return count.HasValue() ? count.GetValueULong() : 0;
}

CKeloStorage CStoreSection::CreateNumberedEntry(const char* prefix, const char* classId) const {
  if (!IsValid()) return {};
  ULONG n = GetEntryCount();
  CString name;
  name.Format(layout::kEntryNameFormat, prefix, static_cast<unsigned long>(n));
  CKeloStorage entry = CreateStorage(name.GetString());
  if (!entry.IsValid()) return {};
  entry.SetClass(classId);
  GetProperty(layout::entries::kCount).SetValueULong(n + 1, false, true);
  return entry;
}
