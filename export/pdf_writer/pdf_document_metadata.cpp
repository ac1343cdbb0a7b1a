#include "export/pdf_writer/pdf_document_metadata.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <vector>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_object_date.h"
#include "export/pdf_writer/pdf_object_dictionary_stream_meta_data.h"
#include "export/pdf_writer/pdf_object_xml.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"
#include "record_format/section_table.h"
#include "store/kelo_store_protocols.h"
#include "store/kelo_store_service_notes.h"

namespace kelo::pdf {

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreServiceNote;
using kelo::security::ISecuritySession;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;

constexpr char kTitle[] = "KeloDesk Document";
constexpr char kProduct[] = "KeloDesk";
// The UTF-8 byte order mark, the begin value of the packet header.
constexpr char kPacketBegin[] = "\xEF\xBB\xBF";
constexpr char kPacketId[] = "W5M0MpCehiHzreSzNTczkc9d";
// English, neutral: the raw value's text is the same in every locale.
constexpr LCID kNeutralEnglish = 9;
// Display flags that keep a property out of the "all" rows.
constexpr ULONG kHiddenDisplay = 0x3;
// Row of the property table that lists every property of its section.
constexpr ULONG kAllProperties = 0;

struct Namespace {
  const char* prefix;
  const char* uri;
};

constexpr Namespace kRdf = {"rdf", "http://www.w3.org/1999/02/22-rdf-syntax-ns#"};
constexpr Namespace kPdfaId = {"pdfaid", "http://www.aiim.org/pdfa/ns/id/"};
constexpr Namespace kDublinCore = {"dc", "http://purl.org/dc/elements/1.1/"};
constexpr Namespace kAdobePdf = {"pdf", "http://ns.adobe.com/pdf/1.3/"};
constexpr Namespace kXmpBasic = {"xmp", "http://ns.adobe.com/xap/1.0/"};
constexpr Namespace kExtensionSchemas[] = {
    {"pdfaExtension", "http://www.aiim.org/pdfa/ns/extension/"},
    {"pdfaSchema", "http://www.aiim.org/pdfa/ns/schema#"},
    {"pdfaProperty", "http://www.aiim.org/pdfa/ns/property#"},
    {"pdfaType", "http://www.aiim.org/pdfa/ns/type#"},
    {"pdfaField", "http://www.aiim.org/pdfa/ns/field#"},
};

struct PropertyRow {
  const char* section_class;
  ULONG id;  // kAllProperties for every property of the section
};

// The properties a reader lists a document by, in the order written; made
// once, on first use.
const std::vector<PropertyRow>& PropertyRows() {
  static const std::vector<PropertyRow> rows = [] {
    std::vector<PropertyRow> made;
    const auto add = [&made](const char* section_class, std::initializer_list<ULONG> ids) {
      for (const ULONG id : ids) made.push_back({section_class, id});
    };
    add(SectionClass(Section::Information), {4, 5, 6, 9, 10, 12});
    add(SectionClass(Section::ProcessData), {4, 5, 6, 7, 8, 9, 10});
    add(SectionClass(Section::Clearing), {4, 5, 8, 9, 6, 7});
    add(CKeloStoreServiceNote::GetClassId(), {4});
    add(SectionClass(Section::UserFields), {kAllProperties});
    add(SectionClass(Section::RoutineTest), {kAllProperties});
    return made;
  }();
  return rows;
}

struct PropertyField {
  const char* name;
  const char* description;
};

constexpr PropertyField kPropertyFields[] = {
    {"Sid", "Storage Id"},     {"Id", "Property Id"},         {"Name", "Property Name"},
    {"Value", "Property Value"}, {"Type", "Property Type"},   {"Format", "Property Format"},
    {"Mask", "Property Mask"}, {"Origin", "Property Origin"},
};

// Types whose format and mask belong to the value's text.
constexpr ULONG kFormattedTypes[] = {0x00080000, 0x00090000, 0x000A0000, 0x000C0000, 0x000D0000};

std::string Decimal(ULONG value) {
  char text[16];
  std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(value));
  return text;
}

std::string Ansi(const CString& text) { return std::string(static_cast<const char*>(text), text.GetLength()); }

std::string AnsiOfBstr(BSTR text) {
  return text == nullptr ? std::string() : kelo::text::FromUtf16(std::u16string_view(text, SysStringLen(text)));
}

// The raw value as neutral text: a string as it is, anything else as an
// English decimal number.
std::string OriginText(const CKeloProperty& property) {
  if (!property.HasValue()) return {};
  const CComVariant value = property.GetValue();
  if (value.vt == VT_BSTR) return AnsiOfBstr(value.bstrVal);
  CComVariant number;
  CComVariant text;
  if (FAILED(VariantChangeTypeEx(&number, &value, kNeutralEnglish, 0, VT_R8)) ||
      FAILED(VariantChangeTypeEx(&text, &number, kNeutralEnglish, 0, VT_BSTR))) {
    return {};
  }
  return AnsiOfBstr(text.bstrVal);
}

CPdfObjectXml* Description(CPdfObjectXml* rdf, std::initializer_list<Namespace> namespaces) {
  CPdfObjectXml* description = rdf->AddElement("rdf:Description");
  description->AddAttribute("rdf:about", "");
  for (const Namespace& space : namespaces) description->AddAttribute(std::string("xmlns:") + space.prefix, space.uri);
  return description;
}

CPdfObjectXml* ResourceItem(CPdfObjectXml* list) {
  CPdfObjectXml* item = list->AddElement("rdf:li");
  item->AddAttribute("rdf:parseType", "Resource");
  return item;
}

void WriteSchemaValueType(CPdfObjectXml* schema) {
  CPdfObjectXml* type = ResourceItem(schema->AddElement("pdfaSchema:valueType")->AddElement("rdf:Seq"));
  type->AddElement("pdfaType:description", "Properties of the Zeq");
  type->AddElement("pdfaType:namespaceURI", kKeloNamespaceUri);
  type->AddElement("pdfaType:prefix", "kelo");
  type->AddElement("pdfaType:type", "Properties");
  CPdfObjectXml* fields = type->AddElement("pdfaType:field")->AddElement("rdf:Seq");
  for (const PropertyField& field : kPropertyFields) {
    CPdfObjectXml* description = fields->AddElement("rdf:li")->AddElement("rdf:Description");
    description->AddElement("pdfaField:name", field.name);
    description->AddElement("pdfaField:valueType", "Text");
    description->AddElement("pdfaField:description", field.description);
  }
}

void WriteSchemaProperty(CPdfObjectXml* schema) {
  CPdfObjectXml* description =
      schema->AddElement("pdfaSchema:property")->AddElement("rdf:Seq")->AddElement("rdf:li")->AddElement(
          "rdf:Description");
  description->AddElement("pdfaProperty:name", "Properties");
  description->AddElement("pdfaProperty:valueType", "seq Properties");
  description->AddElement("pdfaProperty:category", "internal");
  description->AddElement("pdfaProperty:description", "An ordered array of the Zeq properties.");
}

void WriteSectionProperties(CPdfObjectXml* sequence, const CKeloStorage& section, ULONG id) {
  if (id != kAllProperties) {
    WriteProperty(sequence, section.GetProperty(id, sofNoCreate));
    return;
  }
  const CKeloPropertyEnumerator properties(section.GetPropertyEnumerator());
  for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
    if ((property.GetDisplay() & kHiddenDisplay) == 0) WriteProperty(sequence, property);
  }
}

}  // namespace

void CPdfDocumentMetadata::SetSession(ISecuritySession* session) {
  has_session = session != nullptr;
  author.clear();
  CComBSTR name;
  if (session != nullptr && SUCCEEDED(session->GetName(&name))) author = AnsiOfBstr(name.m_str);
}

CKeloStorage MetadataStorage(const CKeloStorage& record) {
  if (!record.IsValid()) return CKeloStorage();
  CKeloStorage device = record.GetStorage(SectionClass(Section::Device), sofNoCreate);
  if (device.IsValid()) return device;
  return record.IsClass(CKeloStoreFileProtocol::GetClassId()) ? CKeloStorage() : record;
}

bool WriteDocumentInformation(CPdfDocument& document, const CPdfDocumentMetadata& metadata) {
  if (!MetadataStorage(metadata.record).IsValid()) return true;
  CPdfObjectDictionaryInformation* information = document.GetInformation();
  bool written = information->SetTextString("Title", kTitle);
  if (metadata.has_session && !metadata.author.empty()) {
    written = information->SetTextString("Author", metadata.author) && written;
  }
  written = information->SetTextString("Creator", kProduct) && written;
  written = information->SetTextString("Producer", kProduct) && written;
  return information->SetCreationDate(MakeManaged<CPdfObjectDate>(metadata.time.local, metadata.time.offset_minutes)) &&
         written;
}

CManagedObjectPtr<CPdfObjectXml> BuildMetadataPacket(const CPdfDocumentMetadata& metadata) {
  CManagedObjectPtr<CPdfObjectXml> root = MakeManaged<CPdfObjectXml>();
  auto header = MakeManaged<CPdfObjectXml>("xpacket", XmlNodeKind::kProcessingInstruction);
  header->AddAttribute("begin", kPacketBegin);
  header->AddAttribute("id", kPacketId);
  root->AddChild(header);
  CPdfObjectXml* meta = root->AddElement("x:xmpmeta");
  meta->AddAttribute("xmlns:x", "adobe:ns:meta/");
  CPdfObjectXml* rdf = meta->AddElement("rdf:RDF");
  rdf->AddAttribute("xmlns:rdf", kRdf.uri);

  CPdfObjectXml* identification = Description(rdf, {kPdfaId});
  identification->AddElement("pdfaid:part", "1");
  // Conformance B: the document has no structure tree, which level A needs.
  identification->AddElement("pdfaid:conformance", "B");

  CPdfObjectXml* dublin_core = Description(rdf, {kDublinCore});
  // dc:creator is an ordered list: without a name there is nothing to list,
  // and an empty element would not be one (nor match the missing /Author).
  if (metadata.has_session && !metadata.author.empty()) {
    dublin_core->AddElement("dc:creator")->AddElement("rdf:Seq")->AddElement("rdf:li", metadata.author);
  }
  CPdfObjectXml* title = dublin_core->AddElement("dc:title")->AddElement("rdf:Alt")->AddElement("rdf:li", kTitle);
  title->AddAttribute("xml:lang", "x-default");

  Description(rdf, {kAdobePdf})->AddElement("pdf:Producer", kProduct);

  CPdfObjectXml* basic = Description(rdf, {kXmpBasic});
  basic->AddElement("xmp:CreatorTool", kProduct);
  basic->AddElement("xmp:CreateDate", metadata.time.XmpText());

  WriteExtensionSchema(rdf, MetadataStorage(metadata.record));

  auto trailer = MakeManaged<CPdfObjectXml>("xpacket", XmlNodeKind::kProcessingInstruction);
  trailer->AddAttribute("end", "w");
  root->AddChild(trailer);
  return root;
}

bool WriteMetadata(CPdfDocument& document, const CPdfDocumentMetadata& metadata) {
  CManagedObjectPtr<CPdfObjectXml> packet = BuildMetadataPacket(metadata);
  return document.GetCatalog()->SetMetadata(MakeManaged<CPdfObjectDictionaryStreamMetaDataXml>(packet));
}

void WriteExtensionSchema(CPdfObjectXml* rdf, const CKeloStorage& metadata_storage) {
  if (rdf == nullptr) return;
  CPdfObjectXml* extension = rdf->AddElement("rdf:Description");
  extension->AddAttribute("rdf:about", "");
  for (const Namespace& space : kExtensionSchemas) {
    extension->AddAttribute(std::string("xmlns:") + space.prefix, space.uri);
  }
  CPdfObjectXml* schema = ResourceItem(extension->AddElement("pdfaExtension:schemas")->AddElement("rdf:Bag"));
  schema->AddElement("pdfaSchema:schema", "Quorvane KeloDesk Schema");
  schema->AddElement("pdfaSchema:namespaceURI", kKeloNamespaceUri);
  schema->AddElement("pdfaSchema:prefix", "kelo");
  WriteSchemaValueType(schema);
  WriteSchemaProperty(schema);

  CPdfObjectXml* properties = rdf->AddElement("rdf:Description");
  // Prefixed like every other description: an unprefixed about is not RDF.
  properties->AddAttribute("rdf:about", "");
  properties->AddAttribute("xmlns:kelo", kKeloNamespaceUri);
  CPdfObjectXml* sequence = properties->AddElement("kelo:Properties")->AddElement("rdf:Seq");
  if (!metadata_storage.IsValid()) return;
  for (const PropertyRow& row : PropertyRows()) {
    const CKeloStorage section = metadata_storage.GetStorage(row.section_class, sofNoCreate);
    if (section.IsValid()) WriteSectionProperties(sequence, section, row.id);
  }
}

bool WriteProperty(CPdfObjectXml* sequence, const CKeloProperty& property) {
  if (sequence == nullptr || !property.IsValid()) return false;
  const CKeloStorage section = property.GetParent();
  if (!section.IsValid()) return false;
  const std::string sid = Ansi(section.GetClass());
  const std::string id = Decimal(property.GetId());
  const std::string name = Ansi(property.GetName());
  const std::string value = property.HasValue() ? Ansi(property.Build()) : std::string();
  const ULONG type = property.GetType();
  const std::string type_text = property.HasType() ? Decimal(type) : std::string();
  const bool formatted = property.HasType() && std::find(std::begin(kFormattedTypes), std::end(kFormattedTypes),
                                                         type) != std::end(kFormattedTypes);
  const std::string format = formatted && property.HasFormat() ? Ansi(property.GetFormat()) : std::string();
  const std::string mask = formatted && property.HasMask() ? Ansi(property.GetMask()) : std::string();
  std::string origin = OriginText(property);
  if (origin == value) origin.clear();
  if (sid.empty() || id.empty() || (name.empty() && value.empty() && origin.empty())) return false;

  CPdfObjectXml* entry = ResourceItem(sequence);
  entry->AddElement("kelo:Sid", sid);
  entry->AddElement("kelo:Id", id);
  if (!name.empty()) entry->AddElement("kelo:Name", name);
  if (!value.empty()) entry->AddElement("kelo:Value", value);
  entry->AddElement("kelo:Type", type_text);
  if (!format.empty()) entry->AddElement("kelo:Format", format);
  if (!mask.empty()) entry->AddElement("kelo:Mask", mask);
  if (!origin.empty()) entry->AddElement("kelo:Origin", origin);
  return true;
}

}  // namespace kelo::pdf
