// CPdfObjectDictionaryStream: a stream, its dictionary with "Filter" (when
// compressed) and "Length", then "stream", the bytes its content writes,
// a line feed and "endstream".
//
// The length is a separate integer object, written after the stream (the
// document writes the objects in the order of their numbers, and the length
// gets its number while the dictionary is written), so it always holds the
// final count: the bytes from the line feed after "stream" up to, not
// including, the line feed before "endstream".
//
// The filter is installed on the sink only while the content writes, and
// the one installed before is put back, so streams never nest. A filter
// that cannot compress or write its output fails the stream, and with it
// the document.
#pragma once

#include "export/pdf_writer/pdf_object_dictionary.h"
#include "export/pdf_writer/pdf_object_filter.h"
#include "export/pdf_writer/pdf_object_integer.h"

namespace kelo::pdf {

class CPdfObjectDictionaryStream : public CPdfObjectDictionary {
 public:
  // Either may be null: without content the object is a dictionary only.
  CPdfObjectDictionaryStream(CPdfObject* content, CPdfObjectFilter* filter);

  CPdfObject* GetContent() const { return content_.Get(); }
  CPdfObjectInteger* GetLength() const { return length_.Get(); }

  bool Clear() override;
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObject> content_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectInteger> length_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectFilter> filter_;
};

}  // namespace kelo::pdf
