/*
 * Stores array elements and writes them in the order they were added. AddEntry wraps a value in an
 * entry, and the entry decides at write time between the value itself and the document's reference
 * to it. The rectangle and matrix constructors just fill the array this way, in argument order.
 */
#include "export/pdf_writer/pdf_object_array.h"

#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_object_integer.h"
#include "export/pdf_writer/pdf_object_real.h"
#include "export/pdf_writer/pdf_object_reference.h"

namespace kelo::pdf {

using kelo::corelib::MakeManaged;

bool CPdfObjectArray::Add(CPdfObject* element) {
  if (element == nullptr) return false;
  elements_.emplace_back(element);
  return true;
}

bool CPdfObjectArray::AddEntry(CPdfObject* value, ULONG element_flags) {
  return value != nullptr && Add(MakeManaged<CPdfObjectArrayEntry>(value, element_flags));
}

CPdfObject* CPdfObjectArray::GetAt(long index) const {
  if (elements_.empty()) return nullptr;
  // With three elements, -1 and -5 both give the third, while 3 gives null. An empty array has
  // already returned null.
  if (index < 0) return elements_.back().Get();
  return static_cast<size_t>(index) < elements_.size() ? elements_[index].Get() : nullptr;
}

bool CPdfObjectArray::Clear() {
  elements_.clear();
  return true;
}

bool CPdfObjectArray::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  // The empty check precedes the bracket, so a refused array leaves no stray "[" in the output.
  if (spout == nullptr || elements_.empty() || !spout->WriteString("[")) return false;
  for (size_t i = 0; i < elements_.size(); ++i) {
    if (i > 0 && !spout->WriteString(" ")) return false;
    if (!elements_[i]->Output(document, spout, 0)) return false;
  }
  return spout->WriteString("]", kWriteLineEnd);
}

bool CPdfObjectArrayEntry::Clear() {
  value_ = nullptr;
  return true;
}

bool CPdfObjectArrayEntry::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (!value_) return false;
  // A direct value receives the entry's flags unchanged, whereas a reference is output with 0 and
  // so keeps its trailing " R". Without a document an indirect entry fails, but a direct one may
  // still be written.
  if ((flags_ & kElementIndirect) == 0) return value_->Output(document, spout, flags);
  CPdfObjectReference* reference = document != nullptr ? document->GetReference(value_) : nullptr;
  return reference != nullptr && reference->Output(document, spout, 0);
}

CPdfObjectArrayRectangle::CPdfObjectArrayRectangle(LONG llx, LONG lly, LONG urx, LONG ury) {
  for (const LONG value : {llx, lly, urx, ury}) AddEntry(MakeManaged<CPdfObjectInteger>(value));
}

CPdfObjectArrayRectangle::CPdfObjectArrayRectangle(double llx, double lly, double urx, double ury) {
  for (const double value : {llx, lly, urx, ury}) AddEntry(MakeManaged<CPdfObjectReal>(value));
}

CPdfObjectArrayMatrix::CPdfObjectArrayMatrix(LONG a, LONG b, LONG c, LONG d, LONG e, LONG f) {
  for (const LONG value : {a, b, c, d, e, f}) AddEntry(MakeManaged<CPdfObjectInteger>(value));
}

}  // namespace kelo::pdf
