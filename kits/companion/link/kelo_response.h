// One reply or notification of the main program's XML host, read whole
// into a small element tree, and the readers that turn it into named value
// lists. Everything comes from another process: the text, the element count
// and the depth are bounded, and a document that breaks a bound or is not
// well-formed reads as one without root.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/codes/kelo_data.h"

namespace kelo::controller::link {

struct XmlElement {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<std::unique_ptr<XmlElement>> children;

  // The attribute's value, or `fallback` when it is missing.
  std::string Attribute(const std::string& key, std::string_view fallback = {}) const;
  // Null without children.
  const XmlElement* FirstChild() const;
};

class CKeloResponse {
 public:
  // A reply above this is refused unread: the host's largest record
  // content stays far below it, and it is half of the remote layer's frame.
  static constexpr std::size_t kMaxTextBytes = std::size_t{512} << 10;
  static constexpr std::size_t kMaxElements = 50'000;

  explicit CKeloResponse(std::string_view text);

  // Empty when the document was read; otherwise why it reads as one
  // without root.
  const std::string& error() const { return error_; }
  const std::string& GetResponseId() const { return id_; }
  // 0 for a notification or a reply without a readable id.
  std::int32_t kind() const { return kind_; }
  // The request's subject read back from the id; empty when it carried a time.
  const std::string& tag() const { return tag_; }

  CKeloData GetStorages() const;
  CKeloData GetUserFieldChoices() const;
  CKeloData GetRecordProperties() const;
  CKeloData GetNotification() const;
  // The password check's HRESULT: 1 without a Result, 4711 when it names none.
  std::int32_t GetResult() const;

 private:
  void ReadId();
  // Named by the tag, or by the kind in decimal without one.
  std::string KindName() const;

  std::unique_ptr<XmlElement> root_;
  const XmlElement* response_ = nullptr;
  std::string error_;
  std::string id_;
  std::int32_t kind_ = 0;
  std::string tag_;
};

}  // namespace kelo::controller::link
