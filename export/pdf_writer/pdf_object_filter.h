// CPdfObjectFilter: a stream filter. The stream installs it on the sink
// between "stream" and "endstream"; it receives the bytes the content
// writes and writes what it makes of them back to the sink raw. It is never
// written as an object. One filter serves one stream.
#pragma once

#include "export/pdf_writer/pdf_object.h"
#include "export/pdf_writer/pdf_object_name.h"

namespace kelo::pdf {

class CPdfObjectFilter : public CPdfObject {
 public:
  // A new name naming the filter for the stream's "Filter" entry.
  virtual kelo::corelib::CManagedObjectPtr<CPdfObjectName> GetName() = 0;
  virtual bool Begin(CPdfSpout* spout, ULONG flags) = 0;
  // False when the bytes could not be taken or their output not written.
  virtual bool Put(CPdfSpout* spout, const BYTE* bytes, size_t length, ULONG flags) = 0;
  virtual bool Finish(CPdfSpout* spout, ULONG flags) = 0;
};

}  // namespace kelo::pdf
