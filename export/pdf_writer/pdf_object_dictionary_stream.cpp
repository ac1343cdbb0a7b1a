#include "export/pdf_writer/pdf_object_dictionary_stream.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CPdfObjectDictionaryStream::CPdfObjectDictionaryStream(CPdfObject* content, CPdfObjectFilter* filter)
    : content_(content), length_(MakeManaged<CPdfObjectInteger>(0)), filter_(filter) {
  if (filter_) Add("Filter", filter_->GetName());
  Add("Length", length_, kEntryIndirect);
}

bool CPdfObjectDictionaryStream::Clear() {
  if (content_) content_->Clear();
  content_ = nullptr;
  return CPdfObjectDictionary::Clear();
}

bool CPdfObjectDictionaryStream::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (!length_ || !CPdfObjectDictionary::Write(document, spout, flags)) return false;
  if (!content_ || spout == nullptr) return true;
  if (!spout->WriteString("stream", kWriteLineEnd)) return false;
  const ULONGLONG data_start = spout->GetPosition();
  CManagedObjectPtr<CPdfObjectFilter> previous;
  if (filter_) {
    if (!filter_->Begin(spout, 0)) return false;
    previous = spout->SetFilter(filter_);
  }
  const bool content_written = content_->Output(document, spout, flags);
  const bool finished = !filter_ || !content_written || filter_->Finish(spout, 0);
  if (filter_) spout->SetFilter(previous);
  if (!content_written || !finished || !spout->Write(nullptr, 0, kWriteLineEnd)) return false;
  const ULONGLONG data_end = spout->GetPosition();
  if (!spout->WriteString("endstream", kWriteLineEnd)) return false;
  length_->SetValue(data_end > data_start ? static_cast<LONGLONG>(data_end - data_start - 1) : 0);
  return true;
}

}  // namespace kelo::pdf
