// CPdfDocument: everything that makes one PDF file, and its writing.
//
// The registry turns objects into numbered indirect objects: an object gets
// the next number (1, 2, 3 …) the first time anything asks for its
// reference, and numbers are never reused. Objects refer to each other by
// asking the document for references while they write themselves, so the
// body is written until no registered object is left unwritten; objects
// that a written object registers are still written in the same body.
// The body lists the objects in the order of their numbers.
//
// A document lives for one export and is written once, by Write with
// `complete` set: header, body, cross-reference table, trailer and
// "%%EOF". The objects listed with AddObject are then told that the file is
// complete (the signature patches itself into it), so the sink must be open
// for reading and writing. The document owns what it registered; its
// destructor first clears every object, so that objects that refer to each
// other are freed.
//
// One thread builds and writes a document; nothing here locks.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "export/pdf_writer/pdf_cross_reference_section.h"
#include "export/pdf_writer/pdf_file_header.h"
#include "export/pdf_writer/pdf_object_dictionary_catalog.h"
#include "export/pdf_writer/pdf_object_dictionary_information.h"
#include "export/pdf_writer/pdf_object_dictionary_interactive_form.h"
#include "export/pdf_writer/pdf_object_dictionary_pages.h"
#include "export/pdf_writer/pdf_object_indirect.h"
#include "export/pdf_writer/pdf_trailer_section.h"

namespace kelo::pdf {

class CPdfObjectDictionaryPage;

class CPdfDocument {
 public:
  CPdfDocument();
  CPdfDocument(const CPdfDocument&) = delete;
  CPdfDocument& operator=(const CPdfDocument&) = delete;
  virtual ~CPdfDocument();

  // Appends the page to the page tree (made on the first call).
  virtual bool AddPage(CPdfObjectDictionaryPage* page);
  // Lists the object to be told when the file is complete. Listing does not
  // register it: it is written only when something refers to it.
  virtual bool AddObject(CPdfObject* object);
  // Writes the file; succeeds at most once per document. False when any
  // object or the sink fails; what was written stays in the file.
  virtual bool Write(CPdfSpout* spout, bool complete);
  // The object's reference, registering it first; null for null.
  virtual CPdfObjectReference* GetReference(CPdfObject* object) { return Register(object, 0); }

  // The existing reference, or a new one for a new number with the given
  // indirect flags.
  CPdfObjectReference* Register(CPdfObject* object, ULONG indirect_flags);

  // Made (and registered, deferred) on the first call.
  CPdfObjectDictionaryCatalog* GetCatalog();
  CPdfObjectDictionaryInformation* GetInformation();
  CPdfObjectDictionaryInteractiveForm* GetInteractiveForm();
  CPdfTrailerSection* GetTrailer();
  // Any negative index is the last page; null without such a page.
  CPdfObjectDictionaryPage* GetPage(long index) const;
  // The length of the file as measured after "%%EOF".
  ULONGLONG GetFileLength() const { return file_length_; }
  size_t GetObjectCount() const { return registry_.size(); }

 protected:
  virtual bool WriteHeader(CPdfSpout* spout);
  // Writes every registered object whose indirect flags share no bit with
  // `exclusion`.
  virtual bool WriteBody(CPdfSpout* spout, ULONG exclusion);
  virtual bool WriteCrossReference(CPdfSpout* spout);
  virtual bool WriteTrailer(CPdfSpout* spout);
  virtual bool WriteTail(CPdfSpout* spout);
  virtual bool Prepare(bool complete);

 private:
  // The object of the slot, made and registered deferred when missing.
  template <class T>
  T* MadeDeferred(kelo::corelib::CManagedObjectPtr<T>& slot);

  // In the order of the object numbers: registry_[n - 1] is object n.
  std::vector<kelo::corelib::CManagedObjectPtr<CPdfObjectIndirect>> registry_;
  std::unordered_map<const CPdfObject*, CPdfObjectIndirect*> indirect_of_;
  std::vector<kelo::corelib::CManagedObjectPtr<CPdfObject>> post_write_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryCatalog> catalog_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryPages> pages_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryInteractiveForm> form_;
  kelo::corelib::CManagedObjectPtr<CPdfObjectDictionaryInformation> information_;
  kelo::corelib::CManagedObjectPtr<CPdfCrossReferenceSection> cross_reference_;
  kelo::corelib::CManagedObjectPtr<CPdfTrailerSection> trailer_;
  std::unique_ptr<CPdfFileHeader> header_;
  std::unique_ptr<CPdfFileTail> tail_;
  ULONGLONG file_length_ = 0;
};

}  // namespace kelo::pdf
