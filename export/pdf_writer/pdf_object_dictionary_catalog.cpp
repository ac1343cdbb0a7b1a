#include "export/pdf_writer/pdf_object_dictionary_catalog.h"

namespace kelo::pdf {

CPdfObjectDictionaryCatalog::CPdfObjectDictionaryCatalog() { AddName("Type", "Catalog"); }

bool CPdfObjectDictionaryCatalog::SetPages(CPdfObject* pages) { return Add("Pages", pages, kEntryIndirect); }

bool CPdfObjectDictionaryCatalog::SetAcroForm(CPdfObject* form) { return Add("AcroForm", form, kEntryIndirect); }

bool CPdfObjectDictionaryCatalog::SetMetadata(CPdfObject* metadata) {
  return Add("Metadata", metadata, kEntryIndirect);
}

bool CPdfObjectDictionaryCatalog::SetPermission(int kind, CPdfObject* object) {
  if (kind != kPermissionDocMdp && kind != kPermissionUr) return false;
  CManagedObjectPtr<CPdfObject> held(object);
  if (object == nullptr) return false;
  return GetDictionary("Perms", true, true)->Add(kind == kPermissionDocMdp ? "DocMDP" : "UR", object, kEntryIndirect);
}

}  // namespace kelo::pdf
