#include "export/pdf_writer/pdf_document.h"

#include "export/pdf_writer/pdf_object_dictionary_page.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CPdfDocument::CPdfDocument() = default;

CPdfDocument::~CPdfDocument() {
  for (auto& indirect : registry_) indirect->Clear();
  for (CPdfObject* object : {static_cast<CPdfObject*>(form_.Get()), static_cast<CPdfObject*>(pages_.Get()),
                             static_cast<CPdfObject*>(information_.Get()), static_cast<CPdfObject*>(catalog_.Get()),
                             static_cast<CPdfObject*>(cross_reference_.Get()),
                             static_cast<CPdfObject*>(trailer_.Get())}) {
    if (object != nullptr) object->Clear();
  }
  for (auto& object : post_write_) object->Clear();
}

CPdfObjectReference* CPdfDocument::Register(CPdfObject* object, ULONG indirect_flags) {
  if (object == nullptr) return nullptr;
  if (auto found = indirect_of_.find(object); found != indirect_of_.end()) return found->second->GetReference();
  CManagedObjectPtr<CPdfObjectIndirect> indirect = MakeManaged<CPdfObjectIndirect>(object);
  indirect->SetReference(MakeManaged<CPdfObjectReference>(static_cast<ULONG>(registry_.size() + 1), 0));
  indirect->SetFlags(indirect_flags);
  indirect_of_[object] = indirect.Get();
  registry_.push_back(indirect);
  return indirect->GetReference();
}

template <class T>
T* CPdfDocument::MadeDeferred(CManagedObjectPtr<T>& slot) {
  if (!slot) {
    slot = MakeManaged<T>();
    Register(slot, kIndirectDeferred);
  }
  return slot;
}

bool CPdfDocument::AddPage(CPdfObjectDictionaryPage* page) {
  if (page == nullptr) return false;
  CManagedObjectPtr<CPdfObjectDictionaryPage> held(page);
  MadeDeferred(pages_)->AddKid(page);
  return Register(page, 0) != nullptr;
}

bool CPdfDocument::AddObject(CPdfObject* object) {
  if (object == nullptr) return false;
  post_write_.emplace_back(object);
  return true;
}

CPdfObjectDictionaryCatalog* CPdfDocument::GetCatalog() { return MadeDeferred(catalog_); }

CPdfObjectDictionaryInformation* CPdfDocument::GetInformation() { return MadeDeferred(information_); }

CPdfObjectDictionaryInteractiveForm* CPdfDocument::GetInteractiveForm() { return MadeDeferred(form_); }

CPdfTrailerSection* CPdfDocument::GetTrailer() {
  if (!trailer_) trailer_ = MakeManaged<CPdfTrailerSection>();
  return trailer_;
}

CPdfObjectDictionaryPage* CPdfDocument::GetPage(long index) const {
  return pages_ ? pages_->GetKid(index) : nullptr;
}

bool CPdfDocument::Write(CPdfSpout* spout, bool complete) {
  if (spout == nullptr || !Prepare(complete) || !WriteHeader(spout)) return false;
  bool written = WriteBody(spout, complete ? kIndirectWritten : kIndirectWritten | kIndirectDeferred);
  if (complete && written) {
    written = WriteCrossReference(spout) && WriteTail(spout);
    // An object registered by the trailer would have no line in the table.
    written = written && cross_reference_->GetCount() == registry_.size() + 1;
    // The signature reads the file back: everything must be in it first.
    written = written && spout->Flush();
    file_length_ = spout->GetPosition();
    for (size_t i = 0; written && i < post_write_.size(); ++i) {
      written = post_write_[i]->OnDocumentWritten(this, spout);
    }
  }
  written = spout->Flush() && written;
  return written;
}

bool CPdfDocument::Prepare(bool complete) {
  if (cross_reference_) return false;
  cross_reference_ = MakeManaged<CPdfCrossReferenceSection>();
  cross_reference_->AddEntry(MakeManaged<CPdfCrossReferenceSectionEntry>(nullptr, 0, 65535, false));
  if (!complete) return true;
  CPdfObjectDictionaryCatalog* catalog = GetCatalog();
  if (pages_) catalog->SetPages(pages_);
  if (form_) catalog->SetAcroForm(form_);
  return true;
}

bool CPdfDocument::WriteHeader(CPdfSpout* spout) {
  if (header_) return true;
  header_ = std::make_unique<CPdfFileHeader>(kPdfMajorVersion, kPdfMinorVersion);
  return header_->Write(spout);
}

bool CPdfDocument::WriteBody(CPdfSpout* spout, ULONG exclusion) {
  if (spout == nullptr || registry_.empty()) return false;
  bool wrote_any = false;
  // Writing an object may register new ones; they are appended to the
  // registry and reached by this same walk.
  for (size_t i = 0; i < registry_.size(); ++i) {
    CManagedObjectPtr<CPdfObjectIndirect> indirect = registry_[i];
    if ((indirect->GetFlags() & exclusion) != 0 || indirect->GetReference() == nullptr) continue;
    cross_reference_->AddEntry(
        MakeManaged<CPdfCrossReferenceSectionEntry>(indirect->GetReference(), spout->GetPosition(), 0, true));
    if (!indirect->Output(this, spout, 0)) return false;
    wrote_any = true;
  }
  return wrote_any;
}

bool CPdfDocument::WriteCrossReference(CPdfSpout* spout) {
  if (spout == nullptr || !cross_reference_) return false;
  CManagedObjectPtr<CPdfCrossReferenceSectionStart> start = MakeManaged<CPdfCrossReferenceSectionStart>(spout->GetPosition());
  if (!cross_reference_->Output(this, spout, 0)) return false;
  CPdfTrailerSection* trailer = GetTrailer();
  trailer->SetSize(cross_reference_);
  trailer->SetRoot(catalog_);
  trailer->SetInfo(information_);
  return WriteTrailer(spout) && start->Output(this, spout, 0);
}

bool CPdfDocument::WriteTrailer(CPdfSpout* spout) {
  return spout->WriteString("trailer", kWriteLineEnd) && GetTrailer()->Output(this, spout, 0);
}

bool CPdfDocument::WriteTail(CPdfSpout* spout) {
  if (tail_) return true;
  tail_ = std::make_unique<CPdfFileTail>();
  return tail_->Write(spout);
}

}  // namespace kelo::pdf
