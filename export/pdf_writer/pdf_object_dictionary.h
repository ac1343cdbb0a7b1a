// CPdfObjectDictionary: entries in the order they were added, written as
// "<< ", each entry on a line of its own, then ">>" and a line end:
//
//   << /Type /Pages
//   /Kids [4 0 R]
//   /Count 1
//   >>
//
// Keys are not checked for duplicates. A dictionary without entries has no
// written form: its write fails, and with it that of every object around it.
//
// The dictionaries of the file with fixed keys (catalog, page, font, stream
// …) derive from it and add their entries in their constructors or setters.
#pragma once

#include <string_view>
#include <vector>

#include "export/pdf_writer/pdf_object.h"
#include "export/pdf_writer/pdf_object_dictionary_entry.h"

namespace kelo::pdf {

class CPdfObjectArray;
class CPdfObjectArrayRectangle;
class CPdfObjectDictionaryStreamExternalObject;

class CPdfObjectDictionary : public CPdfObject {
 public:
  // False for null; otherwise appended (retained).
  bool AddEntry(CPdfObjectDictionaryEntry* entry);
  // An entry with that key and value; false for a null value.
  bool Add(std::string_view key, CPdfObject* value, ULONG entry_flags = 0);
  bool AddName(std::string_view key, std::string_view name);
  bool AddInteger(std::string_view key, LONGLONG value);
  // A literal string, escaped.
  bool AddText(std::string_view key, std::string_view text);

  // The first entry whose key equals the text byte for byte, or null.
  CPdfObjectDictionaryEntry* FindEntry(std::string_view key) const;
  // The value of the entry, taken to be an array; when absent and `create`
  // is set a new empty array is appended under the key (written inline).
  CPdfObjectArray* GetArray(std::string_view key, bool create);
  // Likewise a dictionary; a new one is written as a reference unless
  // `direct` is set.
  CPdfObjectDictionary* GetDictionary(std::string_view key, bool create, bool direct);

  // Resource helpers (appearance streams, form objects).
  CPdfObjectDictionary* GetResources(bool create, bool direct) { return GetDictionary("Resources", create, direct); }
  // Under the given name, else under the object's own name, else under the
  // resource name the document gives it.
  bool AddXObjectResource(CPdfObjectDictionaryStreamExternalObject* object, const char* name);
  bool AddFontResource(CPdfObject* font, const char* name);
  // Kind 0 "PDF", kind 1 "Text"; false for another kind.
  bool AddProcSet(int kind);
  bool SetBBox(CPdfObjectArrayRectangle* rectangle);

  bool Clear() override;
  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryEntry>> entries_;
};

}  // namespace kelo::pdf
