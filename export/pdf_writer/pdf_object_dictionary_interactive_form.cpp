/*
 * Collects the form's fields as references in one "Fields" array, which is created only when a
 * field that is not null arrives.
 */
#include "export/pdf_writer/pdf_object_dictionary_interactive_form.h"

#include "export/pdf_writer/pdf_object_array.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;

bool CPdfObjectDictionaryInteractiveForm::AddField(CPdfObject* field) {
  CManagedObjectPtr<CPdfObject> held(field);
  CPdfObjectArray* fields = field != nullptr ? GetArray("Fields", true) : nullptr;
  return fields != nullptr && fields->AddEntry(field, kElementIndirect);
}

}  // namespace kelo::pdf
