#include "frame/automation/xml_host/order_reader.h"

#include <algorithm>
#include <utility>

#include "platform/corelib/xml/xml_stream_parser.h"

namespace kelo::automation {
namespace {

constexpr std::string_view kRootTag = "<Pramix>";

// XML has no place for the control characters other than tab and the line
// ends, not even as references: an answer that echoed one would not be a
// document.
bool HasForbiddenControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r';
  });
}

// Builds the tree while the parser reads; nothing is carried out here.
class OrderTreeBuilder : public kelo::xmlsp::Parser {
 public:
  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    if (++elements_ > kMaxOrderElements || GetDepth() > kMaxOrderDepth) {
      RaiseError(100, "order too large");
      return false;
    }
    Frame frame{};
    const Frame& around = frames_.empty() ? Frame{} : frames_.back();
    if (name == "Pramix" && frames_.empty()) {
      frame.kind = Kind::kRoot;
    } else if (name == "Request" && around.kind == Kind::kRoot) {
      document_.requests.push_back(OrderRequest{attributes, {}});
      frame = {Kind::kRequest, nullptr};
    } else if (name == "KeloStorage" && (around.kind == Kind::kRequest || around.kind == Kind::kStorage)) {
      std::vector<OrderStorage>& siblings =
          around.kind == Kind::kRequest ? document_.requests.back().storages : around.storage->children;
      siblings.push_back(OrderStorage{attributes, {}, {}});
      frame = {Kind::kStorage, &siblings.back()};
    } else if (name == "KeloProperty" && around.kind == Kind::kStorage) {
      around.storage->properties.push_back(attributes);
      frame = {Kind::kProperty, nullptr};
    } else {
      // Passed over: what it holds belongs to the element around it.
      frame = around;
    }
    frames_.push_back(frame);
    return true;
  }
  bool OnTagClose(const std::string&) override {
    if (!frames_.empty()) frames_.pop_back();
    return true;
  }

  OrderDocument Take() { return std::move(document_); }

 private:
  enum class Kind { kNone, kRoot, kRequest, kStorage, kProperty };
  struct Frame {
    Kind kind = Kind::kNone;
    // Storages are only ever appended to their own parent's list, and a
    // parent's list is not touched while a child is open: the pointer
    // stays valid for the frame's life.
    OrderStorage* storage = nullptr;
  };
  OrderDocument document_;
  std::vector<Frame> frames_;
  std::size_t elements_ = 0;
};

}  // namespace

std::string AttributeOf(const OrderAttributes& attributes, const char* name) {
  const auto found = attributes.find(name);
  return found == attributes.end() ? std::string() : found->second;
}

std::optional<OrderDocument> ReadOrder(std::string_view text) {
  if (text.size() > kMaxOrderBytes || HasForbiddenControl(text)) return std::nullopt;
  const std::size_t root = text.find(kRootTag);
  if (root == std::string_view::npos) return std::nullopt;
  OrderTreeBuilder builder;
  if (!builder.Begin() || !builder.Parse(text.substr(root)) || !builder.Finish()) return std::nullopt;
  return builder.Take();
}

}  // namespace kelo::automation
