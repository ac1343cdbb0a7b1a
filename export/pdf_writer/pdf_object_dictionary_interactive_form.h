// CPdfObjectDictionaryInteractiveForm: the document's interactive form,
// made on request by the document and linked from the catalog as
// "AcroForm" when the document is written. It has no fixed entries; the
// signature field adds them.
#pragma once

#include "export/pdf_writer/pdf_object_dictionary.h"

namespace kelo::pdf {

class CPdfObjectDictionaryInteractiveForm : public CPdfObjectDictionary {
 public:
  // Appended to "Fields" as a reference; false for null.
  bool AddField(CPdfObject* field);
  // 1: the document has signatures; 2: append only.
  bool SetSigFlags(LONG flags) { return AddInteger("SigFlags", flags); }
};

}  // namespace kelo::pdf
