#include "export/pdf_writer/pdf_object_dictionary_stream_external_object.h"

#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_filter_flate.h"
#include "export/pdf_writer/pdf_object_graphic_content.h"

namespace kelo::pdf {

using kelo::corelib::MakeManaged;

CPdfObjectDictionaryStreamExternalObject::CPdfObjectDictionaryStreamExternalObject(CPdfObject* content,
                                                                                   CPdfObjectFilter* filter)
    : CPdfObjectDictionaryStream(content, filter) {
  AddName("Type", "XObject");
}

CPdfObjectDictionaryStreamExternalObjectForm::CPdfObjectDictionaryStreamExternalObjectForm(
    CPdfObjectGraphicContent* content)
    : CPdfObjectDictionaryStreamExternalObject(content, MakeManaged<CPdfObjectFilterFlate>(kSqueezeLevelFastest)) {
  AddName("Subtype", "Form");
  AddInteger("FormType", 1);
  Add("Matrix", MakeManaged<CPdfObjectArrayMatrix>(1, 0, 0, 1, 0, 0));
}

}  // namespace kelo::pdf
