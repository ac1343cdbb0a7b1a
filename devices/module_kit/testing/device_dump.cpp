/*
 * Turns a device's storage into stable text and compares that text with a stored golden file. Dump
 * walks the storage tree depth first, printing a storage's properties before its children.
 * Whatever differs from run to run is masked, sorted or renamed on the way, so that equal devices
 * give equal dumps. CompareWithGolden then answers with an empty string on a match, or with a
 * message naming the first difference.
 */
#include "devices/module_kit/testing/device_dump.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/contracts/device_ids.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"
#include "record_format/section_table.h"

namespace kelo::devices::kit::testing {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

// Device property 5 (folder identity) and information property 20 (Kelo
// id) are new GUIDs for every device.
constexpr ULONG kFolderIdentity = 5;
constexpr ULONG kKeloId = 20;
const char* const kInformationClass = kelo::record_format::SectionClass(kelo::record_format::Section::Information);
constexpr const char* kConnectionsClass = kelo::devices::kClassConnections;
constexpr ULONG kEntryTransport = kelo::devices::kPropConnectionTransport;

std::string Escape(const std::string& text) {
  std::string out;
  // The bytes are read as unsigned so that those of 0x80 and above, the parts of UTF-8 characters,
  // pass through unchanged; as negative values they would land in the hex branch. A tab becomes
  // \x09, and doubling the backslash keeps a literal "\n" in a text apart from a real line break.
  for (unsigned char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c >= 0x20) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof(hex), "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string Text(const VARIANT& value) {
  if (value.vt == VT_EMPTY) return "(empty)";
  CComVariant text;
  // The fixed locale 0x409, US English, keeps numbers and dates the same on every machine; with
  // the user's locale a decimal point could turn into a comma.
  if (FAILED(VariantChangeTypeEx(&text, &value, 0x409, 0, VT_BSTR))) return "(no text)";
  return Escape(kelo::text::Utf16ToUtf8(reinterpret_cast<const char16_t*>(text.bstrVal)));
}

// Texts of the storage API are in the ANSI code page; the dump is UTF-8.
std::string Utf8(const CString& text) { return Escape(kelo::text::AnsiToUtf8(text.GetString())); }

std::string Number(ULONG n) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%lX", static_cast<unsigned long>(n));
  return text;
}

void DumpProperty(const CKeloProperty& property, bool masked, const std::string& indent, std::ostringstream& out) {
  // The type is printed even for a masked value, so a change of type still shows up.
  CComVariant value = property.GetValue();
  out << indent << "property " << property.GetId() << " vt " << value.vt << " = "
      << (masked ? std::string("(masked)") : Text(value)) << "\n";
  std::string inner = indent + "  ";
  // Attributes that are empty or zero leave no line, which keeps the dump down to what was really
  // set.
  auto line = [&](const char* what, const std::string& text) {
    if (!text.empty()) out << inner << what << " " << text << "\n";
  };
  line("name", Utf8(property.GetName()));
  line("format", Utf8(property.GetFormat()));
  line("mask", Utf8(property.GetMask()));
  line("display", property.GetDisplay() ? Number(property.GetDisplay()) : "");
  line("control", property.GetControl() ? Number(property.GetControl()) : "");
  line("type", property.GetType() ? Number(property.GetType()) : "");
  line("ui", property.GetUi() ? Number(property.GetUi()) : "");
  line("flags", property.GetFlags() ? Number(property.GetFlags()) : "");
  CComVariant fallback = property.GetDefault();
  if (fallback.vt != VT_EMPTY) line("default", Text(fallback));
  double from = 0, to = 0;
  if (property.GetRangeDouble(from, to)) {
    char range[96];
    // Seventeen significant digits tell any two doubles apart, so 0.1 appears as
    // 0.10000000000000001.
    std::snprintf(range, sizeof(range), "%.17g to %.17g", from, to);
    line("range", range);
  }
}

void Dump(const CKeloStorage& storage, const std::string& indent, bool device, std::ostringstream& out) {
  bool information = storage.GetClass() == kInformationClass;
  std::vector<ULONG> ids = storage.GetAllPropertyIds();
  std::sort(ids.begin(), ids.end());
  for (ULONG id : ids) {
    // The folder identity is masked on the device's own level alone, because an id of 5 means
    // something else further down. The Kelo id is masked wherever the storage has the information
    // class.
    bool masked = (device && id == kFolderIdentity) || (information && id == kKeloId);
    // sofNoCreate keeps the dump from adding anything to the storage it reads.
    DumpProperty(storage.GetProperty(id, sofNoCreate), masked, indent, out);
  }
  // The entries of a connection list have names made up when they were
  // written: they are shown by the transport they stand for.
  const bool entries = storage.GetClass() == kConnectionsClass;
  // The children are gathered first because they are printed in the order of the shown name, not
  // that of the enumerator. The stored name is kept beside it, as the child can be opened again by
  // that name alone.
  std::vector<std::pair<std::string, std::string>> names;  // shown, stored
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    std::string name = child.GetName().GetString();
    std::string shown = entries ? "entry " + std::string(child.GetStorage(kelo::devices::kClassConnection)
                                                                .GetProperty(kEntryTransport, sofNoCreate)
                                                                .Build()
                                                                .GetString())
                                : name;
    names.emplace_back(shown, name);
  }
  std::sort(names.begin(), names.end());
  for (const auto& [shown, name] : names) {
    CKeloStorage child = storage.GetStorage(name.c_str());
    out << indent << "storage \"" << Escape(shown) << "\" class " << child.GetClass().GetString() << "\n";
    Dump(child, indent + "  ", false, out);
  }
}

}  // namespace

std::string DumpDevice(const CKeloStorage& device) {
  if (!device.IsValid()) return "(no storage)\n";
  std::ostringstream out;
  out << "class " << device.GetClass().GetString() << "\n";
  Dump(device, "  ", true, out);
  return out.str();
}

std::string CompareWithGolden(const std::string& actual, const std::string& path) {
  // The update comes before the read, so a run that rewrites the file then compares the text with
  // itself and passes. Both sides use binary mode, so line ends are compared as they are.
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(path, std::ios::binary) << actual;
  std::ifstream in(path, std::ios::binary);
  if (!in) return "no golden file " + path;
  std::ostringstream expected;
  expected << in.rdbuf();
  if (expected.str() == actual) return {};
  // The first line that differs, for the failure message.
  std::istringstream a(actual), e(expected.str());
  std::string la, le;
  for (int line = 1;; ++line) {
    bool more_a = static_cast<bool>(std::getline(a, la));
    bool more_e = static_cast<bool>(std::getline(e, le));
    if (!more_a && !more_e) break;
    // Comparing the texts alone would miss a blank line at the end: for "a\n" against "a\n\n" both
    // strings are empty in round two, and the flags alone show that one side has run out.
    if (la != le || more_a != more_e)
      return path + ":" + std::to_string(line) + ": expected \"" + le + "\", got \"" + la + "\"";
  }
  // Reached when the texts differ in nothing but a final line break, which getline does not show.
  return path + ": differs";
}

}  // namespace kelo::devices::kit::testing
