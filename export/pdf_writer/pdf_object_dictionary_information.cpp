#include "export/pdf_writer/pdf_object_dictionary_information.h"

#include "export/pdf_writer/pdf_object_date.h"

namespace kelo::pdf {

bool CPdfObjectDictionaryInformation::SetCreationDate(CPdfObjectDate* date) { return Add("CreationDate", date); }

}  // namespace kelo::pdf
