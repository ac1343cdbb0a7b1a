/*
 * Finds the target path in the job storage, picks a writer by its extension and writes the bound
 * record through a temporary file. The record and the settings must be bound before Run, which
 * reads both. Each writer builds strings from the storage tree, the sensor channels or the report
 * and hands them to COutputFile; a failed write travels up as false, and Run commits only after a
 * true answer.
 */
#include "export/text/print_process_text.h"

#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

#include "platform/contracts/class_identity.h"
#include "platform/contracts/storage_ids.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/corelib/text/path_parts.h"
#include "platform/corelib/text/string_helpers.h"
#include "export/stages/channel_factory.h"
#include "export/stages/report_text.h"
#include "engines/export/export_interfaces.h"
#include "export/text/output_file.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/sys/served_calls.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_channel.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"
#include "store/kelo_store_report.h"
#include "store/kelo_store_sensors.h"

namespace kelo::text_export {

using kelo::corelib::CPathParts;
using kelo::corelib::CStringHelpers;
using kelo::channels::IChannel;
using kelo::security::IID_ISecuritySession;
using kelo::security::ISecuritySession;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloPropertyEnumerator;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CKeloStream;
using kelo::corelib::CKeloStreamEnumerator;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreChannel;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreReport;
using kelo::store::CKeloStoreSensor;
using kelo::store::CKeloStoreSensors;
namespace {

// The module's texts; the language bundle may translate them.
constexpr kelo::com::StringEntry kStrings[] = {
    {kTimeColumnCaption, u"Horodatage"},
};
KELO_STRING_TABLE(kStrings);
constexpr kelo::com::StringEntry kEnglish[] = {{kTimeColumnCaption, u"Time stamp"}};
KELO_STRING_TRANSLATION(kelo::com::kLanguageEnglish, kEnglish);
constexpr kelo::com::StringEntry kGerman[] = {{kTimeColumnCaption, u"Zeitstempel"}};
KELO_STRING_TRANSLATION(kelo::com::kLanguageGerman, kGerman);

// Value texts are written in English whatever the user's locale.
constexpr LCID kNeutralLocale = 9;
constexpr std::size_t kStreamBlock = 1024;
constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
// Property 4 of the report section: 1 keeps the newest line first.
constexpr ULONG kReversedLines = 1;

enum class Writer { kNone, kXml, kCsv, kText };

// Lower-casing a copy makes "REPORT.XML" and "report.xml" choose the same writer; the path itself
// keeps its case. Any other extension, or none, gives kNone, which makes Run stop before it
// touches the disk.
Writer WriterOf(const CString& path) {
  CString extension = CPathParts(path).GetExtension();
  extension.MakeLower();
  if (extension == ".xml") return Writer::kXml;
  if (extension == ".txt") return Writer::kText;
  if (extension == ".csv") return Writer::kCsv;
  return Writer::kNone;
}

CString Ansi(BSTR text) {
  // A null BSTR is a valid empty string, so it must not reach the view below.
  if (text == nullptr) return CString();
  return CString(kelo::text::FromUtf16(std::u16string_view(text, SysStringLen(text))).c_str());
}

std::string Hex8(ULONG value) {
  // Ten characters and the terminator fit in the buffer: the precision pads to eight digits, so
  // 255 becomes 0x000000ff.
  char text[16];
  std::snprintf(text, sizeof text, "0x%.08lx", static_cast<unsigned long>(value));
  return text;
}

// The leading blank lets callers append attributes one after another. The value goes in as it is,
// so the caller must have escaped it; numbers and hex codes need no escaping.
std::string Attribute(const char* name, std::string_view escaped_value) {
  std::string text = " ";
  text += name;
  text += "=\"";
  text += escaped_value;
  text += '"';
  return text;
}

// The braced text of a property set's format id, as the enumerator takes it.
template <kelo::storage::Attribute A>
constexpr auto kSetText = kelo::MakeGuidText<char16_t>(kelo::storage::AttributeFmtid(A));

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A number as channels and properties write one: a sign, digits with one
// decimal point or comma, an exponent.
bool IsNumber(std::string_view text) {
  // The whole text must match, not just its start: "-5", "+,5" and "1e-3" are numbers, while "-5
  // V", "1e" and a lone "-" are not. CsvCell relies on this to leave negative samples unchanged.
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  std::size_t digits = 0;
  while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    ++at;
    while (at < text.size() && IsDigit(text[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    std::size_t exponent = 0;
    while (at < text.size() && IsDigit(text[at])) ++at, ++exponent;
    if (exponent == 0) return false;
  }
  return at == text.size();
}

}  // namespace

std::string EscapeXmlText(const CString& ansi) {
  // The shared escaper must run first: done afterwards, it would escape the ampersand of the tab
  // reference added below.
  const CString escaped = CStringHelpers::EscapeXml(ansi);
  std::string text;
  text.reserve(static_cast<std::size_t>(escaped.GetLength()));
  for (const char c : std::string_view(escaped.GetString(), static_cast<std::size_t>(escaped.GetLength()))) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the test for control
    // characters; as unsigned values, the bytes of multi-byte UTF-8 characters go through
    // unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\t') {
      // A reader would normalise a literal tab to a blank.
      text += "&#x9;";
    } else if (byte < 0x20) {
      text += "\xEF\xBF\xBD";
    } else {
      text += c;
    }
  }
  return text;
}

std::string CsvCell(const CString& ansi) {
  const std::string_view value(ansi.GetString(), static_cast<std::size_t>(ansi.GetLength()));
  std::string cell = "\"";
  // The text -5,2 is a number and stays as it is, while =A1 becomes '=A1 inside the quotes. The
  // emptiness test must come first, since front() needs a character.
  if (!value.empty() && std::string_view("=+-@").find(value.front()) != std::string_view::npos && !IsNumber(value)) {
    cell += '\'';
  }
  for (const char c : value) {
    // The loop doubles quotes only: a"b becomes a""b. Separators and line breaks need nothing
    // more, because the cell is always quoted.
    if (c == '"') cell += '"';
    cell += c;
  }
  cell += '"';
  return cell;
}

bool CPrintProcessText::SetSettings(IUnknown* object) {
  const bool bound = CPrintProcess::SetSettings(object);
  // Without the stream the (empty) options simply keep their defaults.
  if (bound && GetSettings().IsValid()) settings_.LoadFromStorage(GetSettings());
  return bound;
}

void CPrintProcessText::Idle() {
  kelo::sys::ServedCalls& calls = kelo::sys::ServedCalls::Instance();
  // On any other thread this does nothing, so the writer can call it for each row without knowing
  // where it runs.
  if (calls.IsServingThread()) calls.Serve();
}

bool CPrintProcessText::SetSecuritySession(IUnknown* object) {
  CComPtr<ISecuritySession> session;
  // On null, or when the interface is not supported, the local pointer stays empty, and the
  // assignment below then drops a session kept from an earlier export.
  if (object != nullptr) object->QueryInterface(IID_ISecuritySession, reinterpret_cast<void**>(&session));
  session_ = session;
  return true;
}

CString CPrintProcessText::VariantToText(const VARIANT& value) {
  if (value.vt == VT_BSTR) return Ansi(value.bstrVal);
  CComVariant number;
  CComVariant text;
  // The order matters: the second conversion starts from the double the first one made. Going
  // through a double gives integers and dates one common form, independent of the user's locale.
  if (FAILED(VariantChangeTypeEx(&number, &value, kNeutralLocale, 0, VT_R8)) ||
      FAILED(VariantChangeTypeEx(&text, &number, kNeutralLocale, 0, VT_BSTR)) || text.vt != VT_BSTR) {
    return CString();
  }
  return Ansi(text.bstrVal);
}

CKeloStorage CPrintProcessText::GetRecordStorage() const {
  const CKeloStorage& record = GetRecord();
  // An invalid storage stands for "not a record", so the writers need a single IsValid test
  // instead of checking the kind themselves.
  return CKeloStoreRecord::IsKindOf(record) ? record : CKeloStorage();
}

TextRunResult CPrintProcessText::Run() {
  const CKeloStorage& job = GetSettings();
  // Everything that can end the run without output is checked before Open, so these cases create
  // neither folders nor a temporary file and leave an existing target alone.
  if (!job.IsValid()) return TextRunResult::kNothingToWrite;
  const CKeloProperty path_property = job.GetProperty(kelo::exports::kJobStoragePathProperty, sofNoCreate);
  if (!path_property.IsValid()) return TextRunResult::kNothingToWrite;
  const CString path = path_property.Build();
  if (path.IsEmpty()) return TextRunResult::kNothingToWrite;
  const Writer writer = WriterOf(path);
  if (writer == Writer::kNone) return TextRunResult::kNothingToWrite;

  // Each return below that does not commit leaves the clean-up to this object's destructor, which
  // removes the temporary file.
  COutputFile file;
  if (!file.Open(path)) return TextRunResult::kFailed;
  bool written = false;
  switch (writer) {
    case Writer::kXml: written = WriteXml(file); break;
    case Writer::kCsv: written = WriteCsv(file); break;
    case Writer::kText: written = WriteText(file); break;
    case Writer::kNone: break;
  }
  // Commit is reached only after the writer succeeded. A writer that found nothing to write also
  // answers true, so an empty file then replaces the target and the result is kWritten.
  return written && file.Commit() ? TextRunResult::kWritten : TextRunResult::kFailed;
}

// The writers answer false only when writing failed; a record that is none,
// or lacks what a writer reads, gives an empty file.

bool CPrintProcessText::WriteXml(COutputFile& file) {
  const CKeloStorage record = GetRecordStorage();
  if (!record.IsValid()) return true;
  return file.Write(kDeclaration) && WriteXmlStorage(record, file);
}

// Writes one storage as an element and calls itself for each child, so the nesting of the elements
// mirrors the tree. Inside an element the order is properties, streams, then child storages. A
// false from any depth ends the whole walk at once, leaving elements open in a temporary file that
// is never committed.
bool CPrintProcessText::WriteXmlStorage(const CKeloStorage& storage, COutputFile& file) {
  if (!storage.IsValid()) return true;
  std::string start = "<KeloStorage";
  start += Attribute("Class", EscapeXmlText(storage.GetClass()));
  start += Attribute("Name", EscapeXmlText(storage.GetName()));
  start += ">";
  if (!file.Write(start)) return false;

  // Named properties first, in the order of the name set, then those that
  // have only a value.
  std::set<ULONG> written;
  for (const char16_t* set : {kSetText<kelo::storage::Attribute::kName>.text,
                              kSetText<kelo::storage::Attribute::kValue>.text}) {
    const CKeloPropertyEnumerator properties(storage.GetPropertyEnumerator(set));
    for (CKeloProperty property = properties.GetFirst(); property.IsValid(); property = properties.GetNext()) {
      // The insert answers false for an id already seen. A property 7 with both a name and a value
      // turns up in both sets but is written once, on the first pass, with all its attributes.
      if (written.insert(property.GetId()).second && !WriteXmlProperty(property, file)) return false;
    }
  }
  if (!WriteXmlStreams(storage, file)) return false;
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    if (!WriteXmlStorage(child, file)) return false;
  }
  return file.Write("</KeloStorage>");
}

// Only the Id is always present; every other attribute appears only when the property has that
// part, so a reader can tell an absent part from a present one.
bool CPrintProcessText::WriteXmlProperty(const CKeloProperty& property, COutputFile& file) {
  std::string element = "<KeloProperty";
  element += Attribute("Id", std::to_string(property.GetId()));
  if (property.HasName()) element += Attribute("Name", EscapeXmlText(property.GetName()));
  const bool has_value = property.HasValue();
  CString shown;
  if (has_value) {
    shown = property.Build();
    element += Attribute("Value", EscapeXmlText(shown));
  }
  if (property.HasDefault()) {
    const CString text = VariantToText(property.GetDefault());
    // An empty text means either an empty default or one that does not convert; both leave the
    // attribute out.
    if (!text.IsEmpty()) element += Attribute("Default", EscapeXmlText(text));
  }
  if (property.HasFormat()) element += Attribute("Format", EscapeXmlText(property.GetFormat()));
  if (property.HasMask()) element += Attribute("Mask", EscapeXmlText(property.GetMask()));
  // Pairs each attribute name with its test and its getter, so that one loop writes all the
  // numeric codes. A further code needs only a row in the table, and the rows' order is the order
  // in the file.
  struct Code {
    const char* name;
    bool (CKeloProperty::*has)() const;
    ULONG (CKeloProperty::*get)() const;
  };
  static constexpr Code kCodes[] = {
      {"Flags", &CKeloProperty::HasFlags, &CKeloProperty::GetFlags},
      {"Display", &CKeloProperty::HasDisplay, &CKeloProperty::GetDisplay},
      {"Control", &CKeloProperty::HasControl, &CKeloProperty::GetControl},
      {"Type", &CKeloProperty::HasType, &CKeloProperty::GetType},
      {"Ui", &CKeloProperty::HasUi, &CKeloProperty::GetUi},
      {"Edit", &CKeloProperty::HasEdit, &CKeloProperty::GetEdit},
  };
  for (const Code& code : kCodes) {
    if ((property.*code.has)()) element += Attribute(code.name, Hex8((property.*code.get)()));
  }
  if (has_value) {
    const CString origin = VariantToText(property.GetValue());
    // Origin keeps the raw value where formatting changed it: a raw 3 that Build shows as 3.00
    // gives Value 3.00 and Origin 3. When both texts are equal, Value alone is enough.
    if (!origin.IsEmpty() && origin != shown) element += Attribute("Origin", EscapeXmlText(origin));
  }
  CComVariant from;
  CComVariant to;
  // Each bound is escaped on its own before joining, because escaping the joined text would also
  // escape the ampersand of the line feed reference. Bounds 0 and 100 give 0&#xa;100.
  if (property.HasRange() && property.GetRange(from, to)) {
    // The two bounds are two lines of one value; the line feed is a
    // reference, which a reader keeps, where a literal one would become a
    // blank.
    element += Attribute("Range", EscapeXmlText(VariantToText(from)) + "&#xa;" + EscapeXmlText(VariantToText(to)));
  }
  element += "/>";
  return file.Write(element);
}

bool CPrintProcessText::WriteXmlStreams(const CKeloStorage& storage, COutputFile& file) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const CKeloStreamEnumerator streams(storage.GetStreamEnumerator());
  for (CKeloStream stream = streams.GetFirst(); stream.IsValid(); stream = streams.GetNext()) {
    std::string start = "<KeloStream";
    start += Attribute("Name", EscapeXmlText(stream.GetName()));
    // The size is in bytes and the content has two digits for each, so a complete stream of size
    // 10 carries 20 digits.
    start += Attribute("Size", std::to_string(stream.GetSize()));
    start += ">";
    if (!file.Write(start)) return false;
    BYTE block[kStreamBlock];
    std::string hex;
    std::optional<ULONG> position = 0;
    ULONG read = 0;
    // A read that fails ends the content early; the element is still closed.
    while (stream.Read(block, kStreamBlock, position, &read) && read > 0) {
      // Only the first read names a position, the start of the stream. With it emptied, later
      // reads continue where the last one ended; left at 0, the loop would read the first block
      // again and again.
      position.reset();
      // Sized to the bytes actually read, so a short last block leaves no digits over from the one
      // before.
      hex.resize(2 * read);
      for (ULONG i = 0; i < read; ++i) {
        // High half first: the byte 0x3A becomes "3a". Hex digits contain no line feed, so the
        // file's line-end translation cannot alter the content.
        hex[2 * i] = kDigits[block[i] >> 4];
        hex[2 * i + 1] = kDigits[block[i] & 0x0F];
      }
      if (!file.Write(hex)) return false;
    }
    if (!file.Write("</KeloStream>")) return false;
  }
  return true;
}

bool CPrintProcessText::WriteCsv(COutputFile& file) {
  const CKeloStorage record = GetRecordStorage();
  if (!record.IsValid()) return true;
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record).GetDevice();
  if (!device) return true;
  CManagedObjectPtr<CKeloStoreSensors> sensors = device->GetSensors();
  if (!sensors) return true;

  std::vector<CManagedObjectPtr<CKeloStoreChannel>> columns;
  // Becomes the sample count of the longest channel: channels of 10 and 8 samples give 10 rows,
  // and the shorter one is asked for its text in the last two rows as well.
  ULONG rows = 0;
  const LONG sensor_count = sensors->GetCount(true);
  for (LONG index = 0; index < sensor_count; ++index) {
    CManagedObjectPtr<CKeloStoreSensor> sensor = sensors->GetSensor(static_cast<ULONG>(index));
    // A sensor that cannot be had, or has no usable channel or no samples, is passed over and gets
    // no column; the remaining sensors are still exported.
    if (!sensor) continue;
    // The class id comes from the record: only a channel class is made.
    CComPtr<IChannel> channel =
        kelo::layout::CreateRecordChannel(sensor->GetChannelClassId(false), record, sensor->GetStorage());
    if (!channel) continue;
    CManagedObjectPtr<CKeloStoreChannel> column = MakeManaged<CKeloStoreChannel>(channel.Get());
    const ULONG count = column->GetCount();
    if (count == 0) continue;
    columns.push_back(column);
    rows = std::max(rows, count);
  }
  // A channel is added only with at least one sample, so from here on columns is not empty and
  // columns.front() is valid.
  if (rows == 0) return true;

  CString caption;
  caption.LoadString(kTimeColumnCaption);
  std::string line = CsvCell(caption);
  for (const auto& column : columns) line += ";" + CsvCell(column->GetName());
  if (!file.Write(line)) return false;
  for (ULONG row = 0; row < rows; ++row) {
    Idle();
    const auto index = static_cast<LONG>(row);
    // The line feed comes before each row because the caption line was written without one; the
    // single feed after the loop ends the last line.
    line = "\n" + CsvCell(columns.front()->GetTimeText(index, false));
    for (const auto& column : columns) line += ";" + CsvCell(column->GetValueText(index, false));
    if (!file.Write(line)) return false;
  }
  return file.Write("\n");
}

bool CPrintProcessText::WriteText(COutputFile& file) {
  const CKeloStorage record = GetRecordStorage();
  if (!record.IsValid()) return true;
  CManagedObjectPtr<CKeloStoreDevice> device = CKeloStoreRecord(record).GetDevice();
  if (!device) return true;
  CManagedObjectPtr<CKeloStoreReport> report = device->GetReport();
  if (!report) return true;
  // The report's text lies in a stream that bears the report's own name. sofNoCreate keeps this
  // lookup from adding an empty stream to the record being exported.
  const CKeloStream stream = report->GetStorage().GetStream(report->GetName().GetString(), sofNoCreate);
  if (!stream.IsValid()) return true;

  const kelo::layout::CReportText text(stream);
  // Here the stored lines run newest first, so the text is turned round as a whole and converted
  // from UTF-16. In the other case the stored chunks already have the wanted order and go out as
  // they are, without holding the full report in memory here.
  if (report->GetValue4() == kReversedLines) return file.Write(kelo::text::FromUtf16(text.Reversed()));
  // The chunks must be read from the beginning; if the report cannot be rewound, the file stays
  // empty rather than starting in the middle.
  if (!report->Rewind()) return true;
  CString chunk;
  // An empty chunk ends the loop even when GetText still answers true, which keeps it from
  // spinning at the end of the report.
  while (report->GetText(chunk) && !chunk.IsEmpty()) {
    // The length is passed explicitly, so a zero byte within a chunk does not cut it short.
    if (!file.Write(std::string_view(chunk.GetString(), static_cast<std::size_t>(chunk.GetLength())))) return false;
  }
  return true;
}

}  // namespace kelo::text_export
