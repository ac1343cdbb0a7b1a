// What makes a written document a signed PDF/A-1b record document, in the
// calls a print process makes on a CPdfDocument before it writes it:
//
//   CPdfPrintTime time = CPdfPrintTime::Now();
//   WriteDocumentInformation(document, metadata);   // pdf_document_metadata.h
//   WriteMetadata(document, metadata);
//   AddPdfA1Parts(document);
//   if (session) AddSignatureField(document, session, time, &error);
//   document.GetTrailer()->SetId(...);
//   WriteDocumentFile(document, path, &error);   // false when the signature failed
//
// The signature reads the finished file back and patches itself in, so a
// sink of one's own must be open for reading and writing; a false from
// CPdfDocument::Write then means the file is no valid document.
#pragma once

#include <string>

#include "platform/contracts/security_interfaces.h"
#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_print_time.h"

namespace kelo::pdf {

// The output intent (GTS_PDFA1, the built-in sRGB profile in ICC version 2,
// compressed) and "MarkInfo" in the catalog. False when the profile cannot
// be loaded or the catalog refuses an entry.
bool AddPdfA1Parts(CPdfDocument& document);

// The invisible signature of the whole file: the signature dictionary
// (with "Name" and "Reason" "KeloDesk Signature" when the session names its
// user), the field "Signature" with "Ff" 1 that is its own widget, with the
// flags print and locked (132: a hidden annotation is not allowed in
// PDF/A) and an empty rectangle on the last page, the form's "SigFlags" 3,
// and the dictionary listed to sign itself once the file is written.
//
// Needs a page in the document. False, with nothing added and the reason in
// `error` (when given), for a null session, a session that hands out no
// message object (no key, a key too short, no right to sign) or no page.
bool AddSignatureField(CPdfDocument& document, kelo::security::ISecuritySession* session, const CPdfPrintTime& time,
                       std::string* error = nullptr);

// Writes the complete document into a temporary file beside `path` and,
// once it is written, signed and on the disk, puts it in the place of
// `path`. On any failure nothing is left (the temporary file is removed, an
// existing file at `path` stays as it was) and `error` says why.
bool WriteDocumentFile(CPdfDocument& document, const std::string& path, std::string* error = nullptr);

}  // namespace kelo::pdf
