// CPdfObjectDictionaryPage: one page, "Type" "Page" and then its entries in
// the order they are added: the resources as fonts and images are drawn,
// "MediaBox" and "Contents", then what the document and the signature add.
//
// Resource entries are keyed by the resource names the document gives the
// referenced objects, the names the content stream uses. The first drawing
// decides whether "Resources" is written inline (an image) or as a
// reference (a font); the "Font" dictionary is always a reference, the
// "XObject" dictionary always inline. A page lists each font once.
#pragma once

#include <unordered_set>

#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_dictionary.h"

namespace kelo::pdf {

class CPdfObjectGraphicContent;
class CPdfObjectDictionaryStreamExternalObject;

class CPdfObjectDictionaryPage : public CPdfObjectDictionary {
 public:
  CPdfObjectDictionaryPage();

  // False for null, and for a font the page lists already.
  virtual bool AddFont(CPdfObject* font);
  virtual bool AddExternalObject(CPdfObjectDictionaryStreamExternalObject* object);
  // Appended to "Annots" as a reference.
  virtual bool AddAnnotation(CPdfObject* annotation);
  virtual bool SetMediaBox(CPdfObjectArrayRectangle* box);
  // The content in a new stream compressed with Flate at its fastest
  // level (the bulk of a document), as a reference.
  virtual bool SetContents(CPdfObjectGraphicContent* content);
  virtual bool SetParent(CPdfObject* pages);

  bool Clear() override;

 private:
  std::unordered_set<const CPdfObject*> fonts_;
};

}  // namespace kelo::pdf
