// CPdfObjectIndirect: an object of the body of the file with its number,
// written as "3 0 obj", the object's text and "endobj", each on a line of
// its own. Made and flagged by the document.
#pragma once

#include "export/pdf_writer/pdf_object.h"
#include "export/pdf_writer/pdf_object_reference.h"

namespace kelo::pdf {

// Indirect flags.
inline constexpr ULONG kIndirectWritten = 1;
// Written only by a complete write of the document.
inline constexpr ULONG kIndirectDeferred = 2;

class CPdfObjectIndirect : public CPdfObject {
 public:
  explicit CPdfObjectIndirect(CPdfObject* object) : object_(object) {}

  void SetReference(CPdfObjectReference* reference) { reference_ = reference; }
  CPdfObjectReference* GetReference() const { return reference_.Get(); }
  CPdfObject* GetObject() const { return object_.Get(); }
  ULONG GetFlags() const { return flags_; }
  void SetFlags(ULONG flags) { flags_ = flags; }

  bool Clear() override;
  // Sets kIndirectWritten when the whole text was written.
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObject> object_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectReference> reference_;
  ULONG flags_ = 0;
};

}  // namespace kelo::pdf
