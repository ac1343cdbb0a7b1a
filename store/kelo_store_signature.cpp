#include "store/kelo_store_signature.h"

#include "store/section_table.h"

using kelo::store::Section;
using kelo::store::SectionClass;

CKeloStoreSignature::CKeloStoreSignature(const CKeloStorage& storage) {
  if (IsKindOf(storage) || IsOfClass(storage, SectionClass(Section::SignatureAlternative))) Attach(storage);
}

LPCSTR CKeloStoreSignature::GetClassId() { return SectionClass(Section::Signature); }
LPCSTR CKeloStoreSignature::GetStorageName() { return kelo::store::SectionName(Section::Signature); }
bool CKeloStoreSignature::IsKindOf(const CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }
