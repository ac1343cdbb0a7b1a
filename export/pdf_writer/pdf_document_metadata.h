// The description a record document carries of itself, twice and with the
// same texts and time: the document information dictionary of the trailer
// and the XMP packet of the catalog (PDF/A-1 part 1, conformance B). The
// packet also lists the record's main properties as "kelo:Properties",
// declared by a PDF/A extension schema, so that a reader can list and sort
// exported documents without laying them out again.
//
// Texts of the information dictionary are written in PDFDocEncoding when
// they are plain ASCII and as UTF-16BE otherwise; the packet is UTF-8.
#pragma once

#include <optional>
#include <string>

#include "platform/contracts/security_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "export/pdf_writer/pdf_print_time.h"

namespace kelo::pdf {

class CPdfDocument;
class CPdfObjectXml;

// The namespace of the record properties (prefix "kelo").
inline constexpr char kKeloNamespaceUri[] = "http://ns.quorvane.com/kelodesk/properties/1.0/";

struct CPdfDocumentMetadata {
  // The record storage handed to the export (may be invalid).
  kelo::corelib::CKeloStorage record;
  // Whether a security session was handed in, and the name it gave (empty
  // when GetName failed or answered nothing), in the ANSI code page.
  bool has_session = false;
  std::string author;
  CPdfPrintTime time;

  // From the session: has_session when it is not null, author its name.
  void SetSession(kelo::security::ISecuritySession* session);
};

// The storage the writers read: the record's device section, else the
// record itself unless it is an audit-trail file (then invalid).
kelo::corelib::CKeloStorage MetadataStorage(const kelo::corelib::CKeloStorage& record);

// /Title, /Author (with a named session), /Creator, /Producer and
// /CreationDate; nothing (and true) without a metadata storage.
bool WriteDocumentInformation(CPdfDocument& document, const CPdfDocumentMetadata& metadata);
// The XMP packet as the catalog's /Metadata stream.
bool WriteMetadata(CPdfDocument& document, const CPdfDocumentMetadata& metadata);
// The packet's root node alone (written by WriteMetadata).
kelo::corelib::CManagedObjectPtr<CPdfObjectXml> BuildMetadataPacket(const CPdfDocumentMetadata& metadata);
// Appends the extension-schema and the properties descriptions to rdf:RDF.
void WriteExtensionSchema(CPdfObjectXml* rdf, const kelo::corelib::CKeloStorage& metadata_storage);
// Appends one entry of kelo:Properties to the sequence; false when nothing
// was written.
bool WriteProperty(CPdfObjectXml* sequence, const kelo::corelib::CKeloProperty& property);

}  // namespace kelo::pdf
