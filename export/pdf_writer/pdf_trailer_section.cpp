/*
 * Fills the entries of the trailer dictionary through the inherited dictionary methods, with the
 * catalog and the information object entered as indirect entries.
 */
#include "export/pdf_writer/pdf_trailer_section.h"

#include "export/pdf_writer/pdf_cross_reference_section.h"
#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_string_hexadecimal.h"

namespace kelo::pdf {

using kelo::corelib::MakeManaged;

bool CPdfTrailerSection::SetSize(const CPdfCrossReferenceSection* section) {
  return section != nullptr && AddInteger("Size", section->GetCount());
}

bool CPdfTrailerSection::SetRoot(CPdfObject* catalog) { return Add("Root", catalog, kEntryIndirect); }

bool CPdfTrailerSection::SetInfo(CPdfObject* information) {
  return information == nullptr || Add("Info", information, kEntryIndirect);
}

bool CPdfTrailerSection::SetId(const char* first, const char* second) {
  if (first == nullptr || second == nullptr) return false;
  CPdfObjectArray* id = GetArray("ID", true);
  // The order matters: PDF takes the first string as the file's permanent identifier and the
  // second as that of its current state. If the first cannot be added, the second is not tried.
  return id->AddEntry(MakeManaged<CPdfObjectStringHexadecimal>(first)) && id->AddEntry(MakeManaged<CPdfObjectStringHexadecimal>(second));
}

}  // namespace kelo::pdf
