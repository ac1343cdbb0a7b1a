// CPdfTrailerSection: the trailer dictionary. It is never an indirect
// object; the document writes it after "trailer".
#pragma once

#include "export/pdf_writer/pdf_object_dictionary.h"

namespace kelo::pdf {

class CPdfCrossReferenceSection;

class CPdfTrailerSection : public CPdfObjectDictionary {
 public:
  // "Size": the number of entries of the table.
  bool SetSize(const CPdfCrossReferenceSection* section);
  bool SetRoot(CPdfObject* catalog);
  // Nothing (and true) for none.
  bool SetInfo(CPdfObject* information);
  // "ID": two hexadecimal strings, as given (the export run passes two
  // fresh GUIDs of 32 hexadecimal digits); false for a null text.
  bool SetId(const char* first, const char* second);
};

}  // namespace kelo::pdf
