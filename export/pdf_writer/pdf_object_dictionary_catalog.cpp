/*
 * Fills the document catalog by appending entries to the base dictionary, "Type" first. Single
 * objects go straight in through Add; output intents and permissions are collected in a nested
 * array and dictionary that the first call creates and later calls find again.
 */
#include "export/pdf_writer/pdf_object_dictionary_catalog.h"

#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_boolean.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CPdfObjectDictionaryCatalog::CPdfObjectDictionaryCatalog() { AddName("Type", "Catalog"); }

bool CPdfObjectDictionaryCatalog::SetPages(CPdfObject* pages) { return Add("Pages", pages, kEntryIndirect); }

bool CPdfObjectDictionaryCatalog::SetAcroForm(CPdfObject* form) { return Add("AcroForm", form, kEntryIndirect); }

bool CPdfObjectDictionaryCatalog::SetMetadata(CPdfObject* metadata) {
  return Add("Metadata", metadata, kEntryIndirect);
}

bool CPdfObjectDictionaryCatalog::AddOutputIntent(CPdfObject* intent) {
  CManagedObjectPtr<CPdfObject> held(intent);
  // A null intent must not reach GetArray, which would add an empty "OutputIntents" to the
  // catalog.
  CPdfObjectArray* intents = intent != nullptr ? GetArray("OutputIntents", true) : nullptr;
  return intents != nullptr && intents->AddEntry(intent, kElementIndirect);
}

bool CPdfObjectDictionaryCatalog::SetMarked() {
  CManagedObjectPtr<CPdfObjectDictionary> mark_info = MakeManaged<CPdfObjectDictionary>();
  return mark_info->Add("Marked", MakeManaged<CPdfObjectBoolean>(true)) && Add("MarkInfo", mark_info);
}

bool CPdfObjectDictionaryCatalog::SetPermission(int kind, CPdfObject* object) {
  if (kind != kPermissionDocMdp && kind != kPermissionUr) return false;
  CManagedObjectPtr<CPdfObject> held(object);
  // Tested before "Perms" is created: an empty inline dictionary cannot be written and would make
  // the whole catalog fail. Kind 1 then goes under "DocMDP", kind 2 under "UR".
  if (object == nullptr) return false;
  return GetDictionary("Perms", true, true)->Add(kind == kPermissionDocMdp ? "DocMDP" : "UR", object, kEntryIndirect);
}

}  // namespace kelo::pdf
