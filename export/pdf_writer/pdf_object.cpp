/*
 * Wraps every write in the recording of its start and end offsets, which Blank and kOutputRewrite
 * later use to return to the text.
 */
#include "export/pdf_writer/pdf_object.h"

#include <string>

namespace kelo::pdf {

bool CPdfObject::BeginOutput(CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr) return true;
  if ((flags & kOutputRewrite) != 0) return spout->Seek(start_offset_);
  start_offset_ = spout->GetPosition();
  return true;
}

void CPdfObject::EndOutput(CPdfSpout* spout, ULONG flags) {
  // Also runs after a failed Write. A shorter rewrite moves the end back, so a later Blank covers
  // only the new text.
  if (spout != nullptr) end_offset_ = spout->GetPosition();
}

bool CPdfObject::Output(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (!BeginOutput(spout, flags)) return false;
  const bool written = Write(document, spout, flags);
  EndOutput(spout, flags);
  return written;
}

bool CPdfObject::Blank(CPdfSpout* spout) {
  if (spout == nullptr || start_offset_ >= end_offset_ || !spout->Seek(start_offset_)) return false;
  const std::string spaces(end_offset_ - start_offset_, ' ');
  return spout->Write(spaces.data(), spaces.size());
}

}  // namespace kelo::pdf
