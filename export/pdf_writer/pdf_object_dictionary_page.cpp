#include "export/pdf_writer/pdf_object_dictionary_page.h"

#include "export/pdf_writer/pdf_object_dictionary_stream.h"
#include "export/pdf_writer/pdf_object_dictionary_stream_external_object.h"
#include "export/pdf_writer/pdf_object_filter_flate.h"
#include "export/pdf_writer/pdf_object_graphic_content.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

bool AddResource(CPdfObjectDictionary* resources, CPdfObject* object) {
  return resources->AddEntry(MakeManaged<CPdfObjectDictionaryEntry>(nullptr, object, kEntryIndirect | kEntryKeyFromReference));
}

}  // namespace

CPdfObjectDictionaryPage::CPdfObjectDictionaryPage() { AddName("Type", "Page"); }

bool CPdfObjectDictionaryPage::AddFont(CPdfObject* font) {
  if (font == nullptr || !fonts_.insert(font).second) return false;
  return AddResource(GetDictionary("Resources", true, false)->GetDictionary("Font", true, false), font);
}

bool CPdfObjectDictionaryPage::AddExternalObject(CPdfObjectDictionaryStreamExternalObject* object) {
  if (object == nullptr) return false;
  return AddResource(GetDictionary("Resources", true, true)->GetDictionary("XObject", true, true), object);
}

bool CPdfObjectDictionaryPage::AddAnnotation(CPdfObject* annotation) {
  CManagedObjectPtr<CPdfObject> held(annotation);
  return annotation != nullptr && GetArray("Annots", true)->AddEntry(annotation, kElementIndirect);
}

bool CPdfObjectDictionaryPage::SetMediaBox(CPdfObjectArrayRectangle* box) { return Add("MediaBox", box); }

bool CPdfObjectDictionaryPage::SetContents(CPdfObjectGraphicContent* content) {
  CManagedObjectPtr<CPdfObject> held(content);
  if (content == nullptr) return false;
  return Add("Contents", MakeManaged<CPdfObjectDictionaryStream>(content, MakeManaged<CPdfObjectFilterFlate>(kSqueezeLevelFastest)),
             kEntryIndirect);
}

bool CPdfObjectDictionaryPage::SetParent(CPdfObject* pages) { return Add("Parent", pages, kEntryIndirect); }

bool CPdfObjectDictionaryPage::Clear() {
  fonts_.clear();
  return CPdfObjectDictionary::Clear();
}

}  // namespace kelo::pdf
