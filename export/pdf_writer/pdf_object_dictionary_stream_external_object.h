// External objects painted with "Do": CPdfObjectDictionaryStreamExternalObject,
// a stream with "Type" "XObject" and an optional own name that the "Do"
// operand uses instead of the resource name; the form XObject over a
// graphic content ("Subtype" "Form", "FormType" 1, "Matrix" [1 0 0 1 0 0],
// compressed with Flate at its fastest level, as page contents are). The
// image XObject is in its own file.
#pragma once

#include <string_view>

#include "export/pdf_writer/pdf_object_dictionary_stream.h"
#include "export/pdf_writer/pdf_object_name.h"

namespace kelo::pdf {

class CPdfObjectGraphicContent;

class CPdfObjectDictionaryStreamExternalObject : public CPdfObjectDictionaryStream {
 public:
  CPdfObjectDictionaryStreamExternalObject(CPdfObject* content, CPdfObjectFilter* filter);

  void SetName(std::string_view name) { name_ = kelo::corelib::MakeManaged<CPdfObjectName>(name); }
  CPdfObjectName* GetName() const { return name_.Get(); }

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObjectName> name_;
};

class CPdfObjectDictionaryStreamExternalObjectForm : public CPdfObjectDictionaryStreamExternalObject {
 public:
  explicit CPdfObjectDictionaryStreamExternalObjectForm(CPdfObjectGraphicContent* content);
};

}  // namespace kelo::pdf
