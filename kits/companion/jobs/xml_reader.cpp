/*
 * Turns an XML job document into nested lists and text lines. Parse builds a complete tree of
 * Elements through TreeBuilder, checks the root and its first child, the job element, and hands
 * that element to the reading method for the mode set at construction. These methods fill result_,
 * targets_ and instruments_ while they walk the children, so a false return can leave behind what
 * was read before the failure. Parse does not clear them, so a second call on the same object
 * would append the entries again.
 */
#include "kits/companion/jobs/xml_reader.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/corelib/xml/xml_stream_parser.h"
#include "platform/text/code_page.h"

namespace kelo::controller {

// One node of the tree, owning its children in document order. The text is what stands directly
// inside the element, without the text of its children.
struct CXmlReader::Element {
  std::string name;
  kelo::xmlsp::Parser::Attributes attributes;
  std::string text;
  std::vector<std::unique_ptr<Element>> children;

  const Element* FirstChild() const { return children.empty() ? nullptr : children.front().get(); }
  // Keeps a missing attribute apart from an empty one: templ='' satisfies a required attribute,
  // while leaving templ out does not.
  std::optional<std::string> Attribute(const std::string& key) const {
    const auto found = attributes.find(key);
    if (found == attributes.end()) return std::nullopt;
    return found->second;
  }
  std::string AttributeOrEmpty(const std::string& key) const { return Attribute(key).value_or(""); }
};

namespace {

using Element = CXmlReader::Element;

// Builds the tree while the parser reads; the parser's depth bound keeps
// the open path short.
class TreeBuilder : public kelo::xmlsp::Parser {
 public:
  // Hands the tree to the caller and leaves the builder without a root, so it is called once,
  // after parsing has finished.
  std::unique_ptr<Element> TakeRoot() { return std::move(root_); }

  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    auto element = std::make_unique<Element>();
    element->name = name;
    element->attributes = attributes;
    // The raw pointer stays valid after the move, because moving a unique_ptr does not move the
    // Element it owns.
    Element* opened = element.get();
    if (open_.empty()) {
      // No element is open but a root exists, so this is a second top-level element, which is
      // refused.
      if (root_) return false;
      root_ = std::move(element);
    } else {
      open_.back()->children.push_back(std::move(element));
    }
    open_.push_back(opened);
    return true;
  }
  bool OnText(const std::string& text) override {
    // Text is appended because child elements can split it: x before a child and y after it give
    // xy. Text outside the root is ignored.
    if (!open_.empty()) open_.back()->text += text;
    return true;
  }
  bool OnTagClose(const std::string& /*name*/) override {
    if (!open_.empty()) open_.pop_back();
    return true;
  }

 private:
  std::unique_ptr<Element> root_;
  // The path from the root to the innermost open element. The pointers do not own anything; the
  // elements belong to the tree under root_.
  std::vector<Element*> open_;
};

std::unique_ptr<Element> ReadTree(std::u16string_view document) {
  TreeBuilder builder;
  kelo::xmlsp::Parser::Options options;
  options.SkipBlankText = true;
  options.ApostropheQuotes = true;
  options.BlanksAroundEquals = true;
  builder.SetOptions(options);
  const std::string utf8 = text::Utf16ToUtf8(document);
  // The chain keeps the order Begin, Parse, Finish and stops at the first failure, so a half-built
  // tree is never returned.
  if (!builder.Begin() || !builder.Parse(utf8) || !builder.Finish()) return nullptr;
  return builder.TakeRoot();
}

// Adds one entry per key in the order of keys, with an empty value for a missing attribute, so the
// count and the positions are the same for each instrument.
std::shared_ptr<CKeloData> InstrumentList(const Element& entry, const std::vector<std::string>& keys) {
  auto instrument = std::make_shared<CKeloData>();
  for (const std::string& key : keys) instrument->Append(key, entry.AttributeOrEmpty(key));
  return instrument;
}

// Takes the children of every InstData block in document order and files them as Instrument,
// whatever their element name.
void AppendInstruments(CKeloData& result, const Element& job, const std::vector<std::string>& keys) {
  for (const auto& child : job.children) {
    if (child->name != "InstData") continue;
    for (const auto& entry : child->children) result.Append("Instrument", InstrumentList(*entry, keys));
  }
}

// The separator goes only between fields, so a line never ends with an extra one, and an empty
// list gives an empty line.
std::string Join(const std::vector<std::string>& fields) {
  std::string line;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i != 0) line += kFieldSeparator;
    line += fields[i];
  }
  return line;
}

// Every attribute in `keys`, or nullopt when one is missing.
std::optional<std::vector<std::string>> RequiredAttributes(const Element& element,
                                                           const std::vector<std::string>& keys) {
  std::vector<std::string> values;
  for (const std::string& key : keys) {
    auto value = element.Attribute(key);
    if (!value) return std::nullopt;
    values.push_back(std::move(*value));
  }
  return values;
}

std::optional<std::string> PortalChargeLine(const Element& charge) {
  static const std::vector<std::string> kKeys = {"nr",     "date",   "type",          "loadid",    "program",
                                                 "device", "device_serial", "inst_id", "inst_name", "inst_content"};
  // Matched to kKeys by index, so both lists must keep the same length and order. Only the first
  // differs in name: nr='K1' becomes charge=K1.
  static const std::vector<std::string> kPrefixes = {"charge=",  "date=",   "type=",          "loadid=",    "program=",
                                                     "device=",  "device_serial=", "inst_id=", "inst_name=", "inst_content="};
  const auto values = RequiredAttributes(charge, kKeys);
  if (!values) return std::nullopt;
  std::vector<std::string> fields;
  for (size_t i = 0; i < kKeys.size(); ++i) fields.push_back(kPrefixes[i] + (*values)[i]);
  return Join(fields);
}

// An empty result means a required attribute is missing and fails the whole job. An empty string
// is a valid line for a format not handled here, which keeps one line per charge.
std::optional<std::string> ChargeLine(const Element& charge) {
  const auto format = charge.Attribute("format");
  if (!format) return std::nullopt;
  if (*format == "FMT_KELO") {
    const auto proc = charge.Attribute("proc");
    if (!proc) return std::nullopt;
    return Join({"FMT_KELO", *proc + ":none"});
  }
  if (*format != "FMT_ORLAN") return std::string();
  const auto head = RequiredAttributes(charge, {"proc", "id", "counterid", "templ"});
  if (!head) return std::nullopt;
  // For proc 12, id 7, counterid 3 and templ 0 the second field is 12:7$3#0.
  std::vector<std::string> fields = {"FMT_ORLAN", (*head)[0] + ":" + (*head)[1] + "$" + (*head)[2] + "#" + (*head)[3]};
  // Each child counts as a part without a check of its name, and one that lacks id or counterid
  // fails the charge.
  for (const auto& part : charge.children) {
    const auto ids = RequiredAttributes(*part, {"id", "counterid"});
    if (!ids) return std::nullopt;
    fields.push_back((*ids)[0] + "$" + (*ids)[1]);
  }
  return Join(fields);
}

}  // namespace

// The initializer of document_ reads too_long_, and members are initialized in the order of their
// declaration, so too_long_ must be declared first. A document over the limit is not kept; Parse
// then refuses it without reading.
CXmlReader::CXmlReader(std::u16string_view document, JobReadMode mode, bool portal_mode)
    : too_long_(document.size() > kMaxDocumentUnits),
      document_(too_long_ ? std::u16string_view() : document),
      mode_(mode),
      portal_mode_(portal_mode) {}

CXmlReader::~CXmlReader() = default;

bool CXmlReader::Parse() {
  if (too_long_) return false;
  const std::unique_ptr<Element> root = ReadTree(document_);
  if (!root) return false;
  // Only the first child of the root is treated as the job; further children are not looked at.
  const Element* job = root->FirstChild();
  if (!job) return false;
  const bool orlan_root = root->name == "OrlanData";
  switch (mode_) {
    case JobReadMode::kChargeList:
      if (!orlan_root && root->name != "MyKeloData") return false;
      return job->name == "ChargenJob" && ReadChargeList(*job);
    case JobReadMode::kJobWithData:
      return orlan_root && (job->name == "ReleaseJob" || job->name == "LabelJob") && ReadJobWithData(*job);
    case JobReadMode::kMaterialCheck:
      return orlan_root && job->name == "MatCheckJob" && ReadMaterialCheck(*job);
    case JobReadMode::kReleaseInstruments:
      return orlan_root && job->name == "ReleaseJob" && ReadReleaseInstruments(*job);
    case JobReadMode::kReleaseResult:
      return orlan_root && job->name == "ReleaseJob" && ReadReleaseResult(*job);
  }
  // Each case returns, so this is reached only if mode_ holds none of the listed values.
  return false;
}

bool CXmlReader::ReadChargeList(const Element& job) {
  const Element* first = job.FirstChild();
  // A job without children fails here too, so a charge list that was read holds at least one line.
  if (!first || first->name != "Charge") return false;
  for (const auto& charge : job.children) {
    const auto line = portal_mode_ ? PortalChargeLine(*charge) : ChargeLine(*charge);
    if (!line) return false;
    targets_.push_back(*line);
  }
  return true;
}

namespace {

// Every attribute an instrument entry may carry, the first six in their
// long-standing positions.
const std::vector<std::string>& InstrumentKeys() {
  static const std::vector<std::string> kKeys = {"InstrID",         "fkInstrParent", "InstrName",
                                                 "InstrSerial",     "InstrDurability", "InstrActProc",
                                                 "IsTemplate",      "CounterID",     "TopLevel"};
  return kKeys;
}

}  // namespace

// The job name becomes the first entry. Each ProcData or Label follows as a nested list that
// starts with its own name under Container and then maps child names to their text, so
// <ProcID>12</ProcID> becomes ProcID with 12.
void CXmlReader::AppendContainers(const Element& job) {
  result_.Append("OrlanData", job.name);
  for (const auto& child : job.children) {
    if (child->name != "ProcData" && child->name != "Label") continue;
    auto container = std::make_shared<CKeloData>();
    container->Append("Container", child->name);
    for (const auto& value : child->children) container->Append(value->name, value->text);
    result_.Append(child->name, std::move(container));
  }
}

bool CXmlReader::ReadJobWithData(const Element& job) {
  AppendContainers(job);
  // Runs after the containers, so in result_ the job name comes first and the instruments last.
  AppendInstruments(result_, job, InstrumentKeys());
  return true;
}

// Reads the same data as ReadJobWithData but keeps the instruments apart in instruments_, so
// result_ holds only the job name and the containers.
bool CXmlReader::ReadReleaseResult(const Element& job) {
  AppendContainers(job);
  AppendInstruments(instruments_, job, InstrumentKeys());
  return true;
}

bool CXmlReader::ReadMaterialCheck(const Element& job) {
  const auto option = job.Attribute("option");
  // A missing option fails before anything is stored; a material without format fails later, when
  // earlier materials are already in result_.
  if (!option) return false;
  result_.Append("option", *option);
  // Children with other names are skipped without failing the job.
  static const std::vector<std::string> kTaken = {"MatID",          "MatScanCode",      "MatDescription",
                                                  "ManufacturerID", "ManufacturerCode", "ManufacturerName",
                                                  "ManufacturerLink"};
  for (const auto& material : job.children) {
    const auto format = material->Attribute("format");
    if (!format) return false;
    auto entry = std::make_shared<CKeloData>();
    entry->Append("format", *format);
    for (const auto& value : material->children) {
      bool taken = false;
      for (const std::string& key : kTaken) taken = taken || value->name == key;
      if (!taken) continue;
      entry->Append(value->name, value->text);
      // The ids are also collected in document order, with duplicates kept. A material without
      // MatID adds none, so positions in targets_ need not match those of the materials.
      if (value->name == "MatID") targets_.push_back(value->text);
    }
    result_.Append(material->name, std::move(entry));
  }
  return true;
}

// Stores no job name, so the first instrument is at position 0. A job without InstData succeeds
// with an empty result.
bool CXmlReader::ReadReleaseInstruments(const Element& job) {
  AppendInstruments(result_, job, {"InstrID", "fkInstrParent", "IsTemplate", "CounterID", "TopLevel"});
  return true;
}

}  // namespace kelo::controller
