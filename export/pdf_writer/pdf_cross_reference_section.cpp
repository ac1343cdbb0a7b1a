#include "export/pdf_writer/pdf_cross_reference_section.h"

#include <cstdio>
#include <string>

#include "export/pdf_writer/pdf_object_reference.h"

namespace kelo::pdf {

CPdfCrossReferenceSectionEntry::CPdfCrossReferenceSectionEntry(CPdfObjectReference* reference, ULONGLONG offset,
                                                               ULONG generation, bool in_use)
    : offset_(offset),
      generation_(generation),
      number_(reference != nullptr ? reference->GetNumber() : 0),
      in_use_(in_use) {}

bool CPdfCrossReferenceSectionEntry::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr || offset_ > 9999999999ULL || generation_ > 99999) return false;
  char line[32];
  std::snprintf(line, sizeof line, "%010llu %05lu %c ", static_cast<unsigned long long>(offset_),
                static_cast<unsigned long>(generation_), in_use_ ? 'n' : 'f');
  return spout->WriteString(line, kWriteLineEnd);
}

void CPdfCrossReferenceSection::AddEntry(CPdfCrossReferenceSectionEntry* entry) {
  if (entry != nullptr) entries_[entry->GetNumber()] = entry;
}

bool CPdfCrossReferenceSection::Clear() {
  entries_.clear();
  return true;
}

bool CPdfCrossReferenceSection::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr || !spout->WriteString("xref", kWriteLineEnd)) return false;
  const std::string subsection = "0 " + std::to_string(entries_.size());
  if (!spout->WriteString(subsection.c_str(), kWriteLineEnd)) return false;
  for (const auto& [number, entry] : entries_) {
    if (!entry->Output(document, spout, 0)) return false;
  }
  return true;
}

bool CPdfCrossReferenceSectionStart::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  return spout != nullptr && spout->WriteString("startxref", kWriteLineEnd) &&
         offset_->Output(document, spout, 0) && spout->Write(nullptr, 0, kWriteLineEnd);
}

}  // namespace kelo::pdf
