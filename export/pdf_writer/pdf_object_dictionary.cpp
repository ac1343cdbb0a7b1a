/*
 * Keeps a PDF dictionary as a list of retained entries and writes them in list order. The typed
 * adders wrap their value in an object and go through Add, which makes the entry, and AddEntry,
 * which appends it. The resource helpers first find or create a sub-dictionary or array and then
 * add to that. Lookups scan from the front, so of two entries with the same key the first is
 * found, while both are written.
 */
#include "export/pdf_writer/pdf_object_dictionary.h"

#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_dictionary_stream_external_object.h"
#include "export/pdf_writer/pdf_object_integer.h"
#include "export/pdf_writer/pdf_object_string.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

bool CPdfObjectDictionary::AddEntry(CPdfObjectDictionaryEntry* entry) {
  if (entry == nullptr) return false;
  entries_.emplace_back(entry);
  return true;
}

bool CPdfObjectDictionary::Add(std::string_view key, CPdfObject* value, ULONG entry_flags) {
  // Keeps a newly made value alive until the entry holds a reference of its own.
  CManagedObjectPtr<CPdfObject> held(value);
  return value != nullptr && AddEntry(MakeManaged<CPdfObjectDictionaryEntry>(MakeManaged<CPdfObjectName>(key), value, entry_flags));
}

bool CPdfObjectDictionary::AddName(std::string_view key, std::string_view name) {
  return Add(key, MakeManaged<CPdfObjectName>(name));
}

bool CPdfObjectDictionary::AddInteger(std::string_view key, LONGLONG value) {
  return Add(key, MakeManaged<CPdfObjectInteger>(value));
}

bool CPdfObjectDictionary::AddText(std::string_view key, std::string_view text) {
  return Add(key, MakeManaged<CPdfObjectString>(text, true));
}

CPdfObjectDictionaryEntry* CPdfObjectDictionary::FindEntry(std::string_view key) const {
  for (const auto& entry : entries_) {
    // An entry that takes its key from a reference has none until it is first written, so it is
    // passed over here.
    if (entry->GetKey() != nullptr && entry->GetKey()->IsEqual(key)) return entry.Get();
  }
  return nullptr;
}

CPdfObjectArray* CPdfObjectDictionary::GetArray(std::string_view key, bool create) {
  // An entry that exists decides the result: if its value is not an array the caller gets null,
  // even with `create` set, and no second entry is added.
  if (CPdfObjectDictionaryEntry* entry = FindEntry(key)) return dynamic_cast<CPdfObjectArray*>(entry->GetValue());
  if (!create) return nullptr;
  auto array = MakeManaged<CPdfObjectArray>();
  Add(key, array);
  // The new entry retains the array, so the plain pointer stays valid after the local reference
  // goes, as long as the entry does.
  return array;
}

CPdfObjectDictionary* CPdfObjectDictionary::GetDictionary(std::string_view key, bool create, bool direct) {
  if (CPdfObjectDictionaryEntry* entry = FindEntry(key)) {
    return dynamic_cast<CPdfObjectDictionary*>(entry->GetValue());
  }
  if (!create) return nullptr;
  auto dictionary = MakeManaged<CPdfObjectDictionary>();
  // `direct` counts only here; a dictionary found above keeps the flags it was added with.
  Add(key, dictionary, direct ? 0 : kEntryIndirect);
  return dictionary;
}

bool CPdfObjectDictionary::AddXObjectResource(CPdfObjectDictionaryStreamExternalObject* object, const char* name) {
  if (object == nullptr) return false;
  CPdfObjectDictionary* objects = GetDictionary("XObject", true, true);
  if (name != nullptr) return objects->Add(name, object, kEntryIndirect);
  if (object->GetName() != nullptr) return objects->Add(object->GetName()->GetText(), object, kEntryIndirect);
  // Without any name the entry goes in keyless, and its key is filled in when it is written.
  return objects->AddEntry(MakeManaged<CPdfObjectDictionaryEntry>(nullptr, object, kEntryIndirect | kEntryKeyFromReference));
}

bool CPdfObjectDictionary::AddFontResource(CPdfObject* font, const char* name) {
  if (font == nullptr) return false;
  CPdfObjectDictionary* fonts = GetDictionary("Font", true, false);
  if (name != nullptr) return fonts->Add(name, font, kEntryIndirect);
  return fonts->AddEntry(MakeManaged<CPdfObjectDictionaryEntry>(nullptr, font, kEntryIndirect | kEntryKeyFromReference));
}

bool CPdfObjectDictionary::AddProcSet(int kind) {
  // Checked before GetArray, so that an unknown kind does not leave a new, empty "ProcSet" behind.
  if (kind != 0 && kind != 1) return false;
  return GetArray("ProcSet", true)->AddEntry(MakeManaged<CPdfObjectName>(kind == 0 ? "PDF" : "Text"));
}

bool CPdfObjectDictionary::SetBBox(CPdfObjectArrayRectangle* rectangle) { return Add("BBox", rectangle); }

bool CPdfObjectDictionary::Clear() {
  // This also drops entries added by a derived class's constructor, such as "Type".
  entries_.clear();
  return true;
}

bool CPdfObjectDictionary::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  // The test for entries comes before the opening "<< ", so an empty dictionary fails without
  // writing anything.
  if (spout == nullptr || entries_.empty() || !spout->WriteString("<< ")) return false;
  for (const auto& entry : entries_) {
    if (!entry->Output(document, spout, 0)) return false;
  }
  return spout->WriteString(">>", kWriteLineEnd);
}

}  // namespace kelo::pdf
