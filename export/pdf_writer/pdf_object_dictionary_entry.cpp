/*
 * Writes one key and its value, either in place or as the document's reference to it. Clear drops
 * the value but leaves key and flags.
 */
#include "export/pdf_writer/pdf_object_dictionary_entry.h"

#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_object_reference.h"

namespace kelo::pdf {

using kelo::corelib::MakeManaged;

bool CPdfObjectDictionaryEntry::Clear() {
  value_ = nullptr;
  return true;
}

bool CPdfObjectDictionaryEntry::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (!key_ && (flags_ & kEntryKeyFromReference) != 0 && value_ && document != nullptr) {
    if (CPdfObjectReference* reference = document->GetReference(value_)) {
      // The name is stored, so later writes reuse it and FindEntry can match it from now on.
      // Without a document the key stays null and the write fails below.
      key_ = MakeManaged<CPdfObjectName>(reference->GetResourceName());
    }
  }
  if (spout == nullptr || !key_ || !key_->Output(document, spout, 0)) return false;
  if (value_) {
    if (!spout->WriteString(" ")) return false;
    if ((flags_ & kEntryIndirect) != 0) {
      CPdfObjectReference* reference = document != nullptr ? document->GetReference(value_) : nullptr;
      if (reference == nullptr || !reference->Output(document, spout, 0)) return false;
    } else if (!value_->Output(document, spout, flags)) {
      return false;
    }
  }
  return spout->Write(nullptr, 0, kWriteLineEnd);
}

}  // namespace kelo::pdf
