/*
 * Adds the information entries that are not plain literals: the date object, and text that
 * MakeTextString converts before it is added.
 */
#include "export/pdf_writer/pdf_object_dictionary_information.h"

#include "export/pdf_writer/pdf_object_date.h"
#include "export/pdf_writer/pdf_object_string_text.h"

namespace kelo::pdf {

bool CPdfObjectDictionaryInformation::SetCreationDate(CPdfObjectDate* date) { return Add("CreationDate", date); }

bool CPdfObjectDictionaryInformation::SetTextString(std::string_view key, std::string_view ansi) {
  return Add(key, MakeTextString(ansi));
}

}  // namespace kelo::pdf
