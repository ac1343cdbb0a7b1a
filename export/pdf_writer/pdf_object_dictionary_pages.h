// CPdfObjectDictionaryPages: the page tree, "Type" "Pages", "Kids" with a
// reference to each page and "Count".
#pragma once

#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_dictionary.h"
#include "export/pdf_writer/pdf_object_integer.h"

namespace kelo::pdf {

class CPdfObjectDictionaryPage;

class CPdfObjectDictionaryPages : public CPdfObjectDictionary {
 public:
  CPdfObjectDictionaryPages();

  // Appends the page, counts it and makes this tree its parent.
  bool AddKid(CPdfObjectDictionaryPage* page);
  // Any negative index is the last page; null past the end.
  CPdfObjectDictionaryPage* GetKid(long index) const;

  bool Clear() override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObjectArray> kids_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectInteger> count_;
};

}  // namespace kelo::pdf
