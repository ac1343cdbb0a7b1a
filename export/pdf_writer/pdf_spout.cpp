/*
 * Takes bytes from the writing objects, adds line ends on request and passes both through Route,
 * which picks the installed filter or Put. Raw writes skip the filter, so a filter can write its
 * output back to this spout without being called again.
 */
#include "export/pdf_writer/pdf_spout.h"

#include <cstring>

#include "export/pdf_writer/pdf_object_filter.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;

// Defined here, where CPdfObjectFilter is included; the header only declares it.
CPdfSpout::CPdfSpout() = default;
CPdfSpout::~CPdfSpout() = default;

bool CPdfSpout::WriteString(const char* text, ULONG flags) {
  if (text == nullptr) return false;
  return Write(text, std::strlen(text), flags);
}

bool CPdfSpout::Write(const void* bytes, size_t length, ULONG flags) {
  if (bytes == nullptr && length > 0) return false;
  if (length > 0) {
    if (!Route(bytes, length, flags)) return false;
    // Cleared even when the bytes end in a line feed: "a\n" with kWriteLineEnd puts out two.
    line_ended_ = false;
  }
  if ((flags & kWriteLineEnd) != 0 && !line_ended_) {
    if (!Route("\n", 1, flags)) return false;
    line_ended_ = true;
  }
  return true;
}

bool CPdfSpout::Route(const void* bytes, size_t length, ULONG flags) {
  if (filter_ && (flags & kWriteRaw) == 0) {
    // The filter writes its output back raw; a line end it must not add.
    return filter_->Put(this, static_cast<const BYTE*>(bytes), length, flags & ~kWriteLineEnd);
  }
  return Put(bytes, length);
}

CManagedObjectPtr<CPdfObjectFilter> CPdfSpout::SetFilter(CPdfObjectFilter* filter) {
  CManagedObjectPtr<CPdfObjectFilter> previous = std::move(filter_);
  filter_ = filter;
  return previous;
}

}  // namespace kelo::pdf
