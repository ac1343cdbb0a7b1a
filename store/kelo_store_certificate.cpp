/*
 * Fills a certificate section with its defaults and opens the data stream inside it. The
 * constructor attaches only a storage of the section's class, and SetDefaults and GetStream test
 * for a node first, so a wrapper given a foreign storage answers false or null. ShowState gives
 * the state the same display flags that SetDefaults set.
 */
#include "store/kelo_store_certificate.h"

#include "record_format/section_table.h"
#include "store/kelo_store_manager.h"

namespace kelo::store {

using kelo::store::FindModuleStringId;
using kelo::record_format::Section;
using kelo::store::TextId;
using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::sofNone;
using kelo::storage::spcStatic;
using kelo::storage::spdPrint;
using kelo::storage::spdTitle;
using kelo::storage::spdUser;
using kelo::storage::sptEnum;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr ULONG kStateDisplay = spdPrint | spdUser;

LPCSTR Text(ULONG id, LONG kind) {
  return TextId(FindModuleStringId(CKeloStoreCertificate::GetClassId(), static_cast<LONG>(id), kind));
}

}  // namespace

CKeloStoreCertificate::CKeloStoreCertificate(const CKeloStorage& storage) {
  if (IsKindOf(storage)) Attach(storage);
}

LPCSTR CKeloStoreCertificate::GetClassId() { return kelo::record_format::SectionClass(Section::Certificate); }
LPCSTR CKeloStoreCertificate::GetStorageName() { return kelo::record_format::SectionName(Section::Certificate); }

bool CKeloStoreCertificate::SetDefaults() {
  if (!HasNode()) return false;
  CKeloProperty caption = storage_.CreateProperty(CAPTION, sofNone);
  caption.SetName(Text(CAPTION, STORE_TEXT_CAPTION));
  caption.SetDisplay(spdTitle | spdPrint | spdUser);
  CKeloProperty state = storage_.CreateProperty(STATE, sofNone);
  state.SetName(Text(STATE, STORE_TEXT_CAPTION));
  state.SetFormat(Text(STATE, STORE_TEXT_FORMAT));
  state.SetDisplay(kStateDisplay);
  state.SetControl(spcStatic);
  state.SetType(sptEnum);
  // Written without notify and without force, unlike a state set through SetState by a caller who
  // asks for notification.
  state.SetValueULong(STATE_UNKNOWN, false, false);
  return true;
}

void CKeloStoreCertificate::ShowState() {
  CKeloProperty state = GetProperty(STATE);
  if (state.HasValue()) state.SetDisplay(kStateDisplay);
}

CManagedObjectPtr<CKeloStoreStream> CKeloStoreCertificate::GetStream(bool create, bool notify) {
  if (!HasNode()) return nullptr;
  const CString name = GetName();
  // The stream carries the section's own name, so an unnamed section yields null even with create
  // set.
  if (name.IsEmpty()) return nullptr;
  CKeloStream stream = storage_.GetStream(name, sofNone);
  if (!stream.IsValid() && create) {
    stream = storage_.CreateStream(name, sofNone);
    // Only a stream made by this call is announced; a second call finds the stream and sends
    // nothing.
    if (stream.IsValid() && notify) NotifyClients(STORE_CHANGE_TYPE_INSERT, stream);
  }
  if (!stream.IsValid()) return nullptr;
  // Callers get a wrapper over the clone, not over the stream that was looked up; a failed clone
  // gives null.
  CKeloStream clone = stream.Clone();
  if (!clone.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreStream>(clone);
}

}  // namespace kelo::store
