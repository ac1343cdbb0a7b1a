#include "export/pdf_writer/pdf_object_dictionary_stream_font.h"

namespace kelo::pdf {

bool CPdfObjectDictionaryStreamFont::Clear() {
  font_ = nullptr;
  return CPdfObjectDictionaryStream::Clear();
}

bool CPdfObjectDictionaryStreamFont::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (!font_) return false;
  if (!completed_) {
    const size_t length = font_->GetDataLength();
    if (length == 0) return false;
    AddInteger("Length1", static_cast<LONGLONG>(length));
    completed_ = true;
  }
  return CPdfObjectDictionaryStream::Write(document, spout, flags);
}

}  // namespace kelo::pdf
