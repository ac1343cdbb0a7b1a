#include "store/kelo_store_signature.h"

#include "record_format/section_table.h"

namespace kelo::store {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::corelib::CKeloStorage;

CKeloStoreSignature::CKeloStoreSignature(const CKeloStorage& storage) {
  if (IsKindOf(storage) || IsOfClass(storage, SectionClass(Section::SignatureAlternative))) Attach(storage);
}

LPCSTR CKeloStoreSignature::GetClassId() { return SectionClass(Section::Signature); }
LPCSTR CKeloStoreSignature::GetStorageName() { return kelo::record_format::SectionName(Section::Signature); }
bool CKeloStoreSignature::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

}  // namespace kelo::store
