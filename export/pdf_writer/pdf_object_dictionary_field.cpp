/*
 * Appends the field and annotation entries that need the array types. Kids share one "Kids" array,
 * created by the first kid that is not null.
 */
#include "export/pdf_writer/pdf_object_dictionary_field.h"

#include "export/pdf_writer/pdf_object_array.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;

bool CPdfObjectDictionaryField::AddKid(CPdfObject* kid) {
  CManagedObjectPtr<CPdfObject> held(kid);
  CPdfObjectArray* kids = kid != nullptr ? GetArray("Kids", true) : nullptr;
  return kids != nullptr && kids->AddEntry(kid, kElementIndirect);
}

bool CPdfObjectDictionaryAnnotation::SetRect(CPdfObjectArrayRectangle* rectangle) { return Add("Rect", rectangle); }

}  // namespace kelo::pdf
