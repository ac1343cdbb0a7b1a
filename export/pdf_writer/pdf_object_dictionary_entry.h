// CPdfObjectDictionaryEntry: one key and value of a dictionary, on a line
// of its own. An entry without value writes its key alone.
//
// kEntryIndirect writes the document's reference to the value instead of
// the value. kEntryKeyFromReference takes the key, when none was given, from
// the resource name of the value's reference: resource dictionaries use it,
// so that their keys never collide within a document.
#pragma once

#include <string_view>

#include "export/pdf_writer/pdf_object.h"
#include "export/pdf_writer/pdf_object_name.h"

namespace kelo::pdf {

inline constexpr ULONG kEntryIndirect = 1;
inline constexpr ULONG kEntryKeyFromReference = 2;

class CPdfObjectDictionaryEntry : public CPdfObject {
 public:
  CPdfObjectDictionaryEntry(CPdfObjectName* key, CPdfObject* value, ULONG entry_flags = 0)
      : key_(key), value_(value), flags_(entry_flags) {}

  CPdfObjectName* GetKey() const { return key_.Get(); }
  CPdfObject* GetValue() const { return value_.Get(); }
  ULONG GetFlags() const { return flags_; }

  bool Clear() override;
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  kelo::corelib::CManagedObjectPtr<CPdfObjectName> key_;
  kelo::corelib::CManagedObjectPtr<CPdfObject> value_;
  const ULONG flags_;
};

}  // namespace kelo::pdf
