// CPdfObjectDictionaryCatalog: the document catalog, "Type" "Catalog"; the
// document links the page tree and the interactive form when it writes
// itself.
#pragma once

#include "export/pdf_writer/pdf_object_dictionary.h"

namespace kelo::pdf {

inline constexpr int kPermissionDocMdp = 1;
inline constexpr int kPermissionUr = 2;

class CPdfObjectDictionaryCatalog : public CPdfObjectDictionary {
 public:
  CPdfObjectDictionaryCatalog();

  // Each adds its entry as a reference; false for null.
  bool SetPages(CPdfObject* pages);
  bool SetAcroForm(CPdfObject* form);
  bool SetMetadata(CPdfObject* metadata);
  // Appended to "OutputIntents" as a reference; false for null.
  bool AddOutputIntent(CPdfObject* intent);
  // "MarkInfo" << /Marked true >>, written inline.
  bool SetMarked();
  // Under "DocMDP" or "UR" of the inline "Perms"; false for another kind.
  bool SetPermission(int kind, CPdfObject* object);
};

}  // namespace kelo::pdf
