/*
 * Parses a reply's XML into a tree of elements once, in the constructor, and lets the getters read
 * flat lists of names and values from it. The constructor also finds the Response element and
 * takes the kind and tag from its Id, which decide how GetRecordProperties reads the content.
 * Notifications hang directly below the root, so GetNotification starts there and not at the
 * Response. A reply that lacks the expected elements gives an empty list or a fixed code, not an
 * exception.
 */
#include "kits/companion/link/kelo_response.h"

#include <strings.h>

#include <charconv>
#include <utility>

#include "kits/companion/link/pramix_request.h"
#include "platform/corelib/xml/xml_stream_parser.h"

namespace kelo::controller::link {
namespace {

// Builds the tree from the parser's events. open_ is the path from the root to the innermost open
// element; its raw pointers stay valid while child lists grow, because each element has its own
// heap allocation.
class TreeBuilder : public kelo::xmlsp::Parser {
 public:
  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    // Counted before the element is allocated, so a reply of many tiny elements stops at the cap;
    // the element that reaches kMaxElements exactly is still accepted.
    if (++elements_ > CKeloResponse::kMaxElements) {
      RaiseError(100, "too many elements");
      return false;
    }
    auto element = std::make_unique<XmlElement>();
    element->name = name;
    element->attributes = attributes;
    // Taken before the move below, which leaves element null.
    XmlElement* raw = element.get();
    if (open_.empty()) {
      if (root_) {
        RaiseError(101, "a second root element");
        return false;
      }
      root_ = std::move(element);
    } else {
      open_.back()->children.push_back(std::move(element));
    }
    open_.push_back(raw);
    return true;
  }
  bool OnTagClose(const std::string&) override {
    if (!open_.empty()) open_.pop_back();
    return true;
  }
  void OnError(int code, int line, int column, size_t, const std::string& message) override {
    if (error_.empty())
      error_ = message + " (" + std::to_string(code) + ", line " + std::to_string(line) + ", column " +
               std::to_string(column) + ")";
  }

  std::unique_ptr<XmlElement> TakeRoot() { return std::move(root_); }
  std::string error_;

 private:
  std::unique_ptr<XmlElement> root_;
  std::vector<XmlElement*> open_;
  std::size_t elements_ = 0;
};

// Ignores case. The sizes are compared first, so a mere prefix does not match and b needs no
// terminating zero.
bool SameClass(const std::string& a, std::string_view b) {
  return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Looks at direct children and returns the first match, or null; the pointer is valid as long as
// the parent's tree.
const XmlElement* FindChild(const XmlElement& parent, std::string_view name) {
  for (const auto& child : parent.children)
    if (child->name == name) return child.get();
  return nullptr;
}

// Each KeloProperty child's value, named by the prefix and its Id.
void AppendProperties(CKeloData& list, const XmlElement& storage, const std::string& prefix) {
  for (const auto& property : storage.children)
    if (property->name == "KeloProperty")
      list.Append(prefix + property->Attribute("Id"), property->Attribute("Value"));
}

// The whole text must be a number, without a leading blank, plus sign or 0x; otherwise the result
// is 0. Reading 64 bits first lets hexadecimal 80004005 become the negative -2147467259 instead of
// failing as out of range.
std::int32_t ParseInteger(std::string_view text, int base) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return static_cast<std::int32_t>(value);
}

// Empty pieces are kept and there is at least one piece, so "a$$b" gives "a", "" and "b". The
// pieces are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t from = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, from)) {
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

// Flattens the devices of a record into one list. The prefixes D and C keep device information and
// clearing values apart from process data, which goes in under its plain Id.
void AppendRecordContent(CKeloData& list, const XmlElement& record) {
  for (const auto& device : record.children) {
    if (device->name != "KeloStorage" || !SameClass(device->Attribute("Class"), storage_class::kDevice)) continue;
    list.Append("DevKeloID", device->Attribute("Name"));
    for (const auto& part : device->children) {
      if (part->name != "KeloStorage") continue;
      const std::string part_class = part->Attribute("Class");
      if (SameClass(part_class, storage_class::kDeviceInformation)) AppendProperties(list, *part, "D");
      else if (SameClass(part_class, storage_class::kClearing)) AppendProperties(list, *part, "C");
      else if (SameClass(part_class, storage_class::kProcessData)) AppendProperties(list, *part, "");
    }
  }
}

// Here the device itself is the content, so its information needs no prefix; L marks the label
// printer's options, which lie one level deeper in the output section.
void AppendDeviceContent(CKeloData& list, const XmlElement& device) {
  for (const auto& part : device.children) {
    if (part->name != "KeloStorage") continue;
    const std::string part_class = part->Attribute("Class");
    if (SameClass(part_class, storage_class::kOutputSection)) {
      for (const auto& options : part->children)
        if (options->Attribute("Class") == storage_class::kLabelPrinterOptions)
          AppendProperties(list, *options, "L");
    } else if (SameClass(part_class, storage_class::kDeviceInformation)) {
      AppendProperties(list, *part, "");
    }
  }
}

}  // namespace

// The fallback is for an absent attribute; one that is present but empty returns the empty text.
std::string XmlElement::Attribute(const std::string& key, std::string_view fallback) const {
  const auto found = attributes.find(key);
  return found == attributes.end() ? std::string(fallback) : found->second;
}

const XmlElement* XmlElement::FirstChild() const { return children.empty() ? nullptr : children.front().get(); }

CKeloResponse::CKeloResponse(std::string_view text) {
  // Checked before parsing, so an oversized reply costs no tree.
  if (text.size() > kMaxTextBytes) {
    error_ = "reply of " + std::to_string(text.size()) + " bytes above the cap";
    return;
  }
  TreeBuilder builder;
  const bool read = builder.Begin() && builder.Parse(text) && builder.Finish();
  // Taken even after a failed parse; a partial tree is then dropped with this local and does not
  // reach the getters.
  std::unique_ptr<XmlElement> root = builder.TakeRoot();
  if (!read || !root) {
    error_ = builder.error_.empty() ? "no root element" : builder.error_;
    return;
  }
  root_ = std::move(root);
  // A missing Response is no error: the getters that need it test for null, and a notification is
  // read from root_.
  response_ = FindChild(*root_, "Response");
  ReadId();
}

// An Id of "[2A$(Tag)]" gives kind 42, read as hexadecimal, and tag "Tag". Without the brackets
// id_ is still kept, but kind_ and tag_ stay as they were.
void CKeloResponse::ReadId() {
  if (!response_) return;
  id_ = response_->Attribute("Id");
  if (id_.size() < 2 || id_.front() != '[' || id_.back() != ']') return;
  const std::vector<std::string_view> pieces = Split(std::string_view(id_).substr(1, id_.size() - 2), '$');
  kind_ = ParseInteger(pieces[0], 16);
  if (pieces.size() > 1 && pieces[1].size() >= 2 && pieces[1].front() == '(' && pieces[1].back() == ')')
    tag_ = std::string(pieces[1].substr(1, pieces[1].size() - 2));
}

std::string CKeloResponse::KindName() const { return tag_.empty() ? std::to_string(kind_) : tag_; }

// The first entry pairs the Id with the kind; the storages' classes and names follow in document
// order.
CKeloData CKeloResponse::GetStorages() const {
  CKeloData list;
  if (!response_) return list;
  list.Append(id_, kind_);
  for (const auto& storage : response_->children)
    if (storage->name == "KeloStorage") list.Append(storage->Attribute("Class"), storage->Attribute("Name"));
  return list;
}

// After the entry for the kind, each property of the first storage becomes a nested list of its
// own, added under an empty name, with the five keys in fixed order.
CKeloData CKeloResponse::GetUserFieldChoices() const {
  CKeloData list;
  if (!response_) return list;
  list.Append(KindName(), kind_);
  const XmlElement* storage = response_->FirstChild();
  if (!storage || storage->name != "KeloStorage") return list;
  for (const auto& property : storage->children) {
    if (property->name != "KeloProperty") continue;
    auto field = std::make_shared<CKeloData>();
    for (const char* key : {"Id", "Name", "Value", "Choices", "Ui"}) field->Append(key, property->Attribute(key));
    list.Append("", std::shared_ptr<const CKeloData>(std::move(field)));
  }
  return list;
}

CKeloData CKeloResponse::GetRecordProperties() const {
  CKeloData list;
  if (!response_) return list;
  const XmlElement* content = response_->FirstChild();
  // An empty Response is told apart from unexpected content: it gives two marker entries, while
  // content that is no KeloStorage gives an empty list.
  if (!content) {
    list.Append("EmptyNode", kind_);
    list.Append(response_->Attribute("Id", "NONE"), std::string("ResponseIdString"));
    return list;
  }
  if (content->name != "KeloStorage") return list;
  list.Append(KindName(), kind_);
  if (kind_ == static_cast<std::int32_t>(PramixRequestKind::kRecord)) AppendRecordContent(list, *content);
  else if (kind_ == static_cast<std::int32_t>(PramixRequestKind::kDevice)) AppendDeviceContent(list, *content);
  else AppendProperties(list, *content, "");
  return list;
}

// A notification without a child gives one entry, its type with 9999. One with a record starts
// with the data file's name and 7000, followed by the values of its devices.
CKeloData CKeloResponse::GetNotification() const {
  CKeloData list;
  const XmlElement* notification = root_ ? root_->FirstChild() : nullptr;
  if (!notification || notification->name != "Notification") return list;
  const std::string type = notification->Attribute("Type");
  const XmlElement* record = notification->FirstChild();
  if (!record) {
    list.Append(type, 9999);
    return list;
  }
  if (record->Attribute("Class") != storage_class::kRecord) return list;
  const std::string data_file = record->Attribute("Name");
  list.Append(data_file, 7000);
  list.Append("ProcDatafile", data_file);
  list.Append("Type", type);
  for (const auto& device : record->children) {
    if (device->Attribute("Class") != storage_class::kDevice) continue;
    list.Append("DevKeloID", device->Attribute("Name"));
    for (const auto& part : device->children) {
      const std::string part_class = part->Attribute("Class");
      if (part_class == storage_class::kProcessData) AppendProperties(list, *part, "");
      else if (part_class == storage_class::kDeviceInformation) AppendProperties(list, *part, "D");
    }
  }
  return list;
}

// Without a Result as first child the answer is 1; a Result without HRESULT gives 4711. The value
// is read as decimal, unlike the kind in the Id.
std::int32_t CKeloResponse::GetResult() const {
  const XmlElement* result = response_ ? response_->FirstChild() : nullptr;
  if (!result || result->name != "Result") return 1;
  return ParseInteger(result->Attribute("HRESULT", "4711"), 10);
}

}  // namespace kelo::controller::link
