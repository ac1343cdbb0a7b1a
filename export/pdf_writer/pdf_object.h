// CPdfObject: the base of everything the PDF writer puts into a file.
//
// A document is built in memory as a graph of counted objects and written
// in one go. Every object is written through Output, never through Write
// directly, so that the offsets of its last text are always current: the
// cross-reference table, the length of a stream and the byte range of a
// signature are computed from them.
//
// Whoever stores a pointer to an object holds a reference
// (CManagedObjectPtr); constructors and setters retain what they are given.
// Nothing here throws: an operation that cannot do its work answers false
// and leaves what it wrote so far in the file.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "export/pdf_writer/pdf_spout.h"
#include "platform/base/wintypes.h"

namespace kelo::pdf {

class CPdfDocument;

// Output flags, passed down by callers.
// Write again at the recorded start offset instead of appending (patches a
// text of at most the old length into a written file).
inline constexpr ULONG kOutputRewrite = 1;
// A reference is written without its trailing " R" (the first line of an
// indirect object).
inline constexpr ULONG kOutputBare = 2;

class CPdfObject : public kelo::corelib::CManagedObject {
 public:
  // Containers let go of their children, so that objects that refer to each
  // other (a page and its page tree) are freed. The document calls it on
  // every object it knows before it lets go of them.
  virtual bool Clear() { return true; }
  // Called once after the complete file has been written, for each object
  // listed with CPdfDocument::AddObject (the signature patches itself in).
  virtual bool OnDocumentWritten(CPdfDocument* document, CPdfSpout* spout) { return true; }
  // Records the start offset, or with kOutputRewrite seeks back to it.
  virtual bool BeginOutput(CPdfSpout* spout, ULONG flags);
  virtual void EndOutput(CPdfSpout* spout, ULONG flags);
  // Writes the object's text. The document may be null for objects that
  // refer to no other object.
  virtual bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) { return false; }

  // BeginOutput, Write, EndOutput with the same sink and flags.
  bool Output(CPdfDocument* document, CPdfSpout* spout, ULONG flags);
  // Fills the span of the last text with spaces; false when there is none
  // or the sink refuses.
  bool Blank(CPdfSpout* spout);

  ULONGLONG GetStartOffset() const { return start_offset_; }
  ULONGLONG GetEndOffset() const { return end_offset_; }

 private:
  ULONGLONG start_offset_ = 0;
  ULONGLONG end_offset_ = 0;
};

}  // namespace kelo::pdf
