#include "export/pdf_writer/pdf_object_dictionary_pages.h"

#include "export/pdf_writer/pdf_object_dictionary_page.h"

namespace kelo::pdf {

using kelo::corelib::MakeManaged;

CPdfObjectDictionaryPages::CPdfObjectDictionaryPages()
    : kids_(MakeManaged<CPdfObjectArray>()), count_(MakeManaged<CPdfObjectInteger>(0)) {
  AddName("Type", "Pages");
  Add("Kids", kids_);
  Add("Count", count_);
}

bool CPdfObjectDictionaryPages::AddKid(CPdfObjectDictionaryPage* page) {
  if (page == nullptr || !kids_ || !count_) return false;
  kids_->AddEntry(page, kElementIndirect);
  count_->SetValue(static_cast<LONGLONG>(kids_->GetCount()));
  return page->SetParent(this);
}

CPdfObjectDictionaryPage* CPdfObjectDictionaryPages::GetKid(long index) const {
  auto* entry = kids_ ? static_cast<CPdfObjectArrayEntry*>(kids_->GetAt(index)) : nullptr;
  return entry != nullptr ? static_cast<CPdfObjectDictionaryPage*>(entry->GetValue()) : nullptr;
}

bool CPdfObjectDictionaryPages::Clear() {
  if (kids_) kids_->Clear();
  kids_ = nullptr;
  count_ = nullptr;
  return CPdfObjectDictionary::Clear();
}

}  // namespace kelo::pdf
