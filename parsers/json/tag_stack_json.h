// CTagStackJson: the names of the JSON containers open around a value, and
// the key path they make ("Report|phases|2|name"). A parser keeps one per
// document and pushes and pops it as containers open and close.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "parsers/json/json_value.h"

namespace kelo::parsers::json {

// The format with every "%lu" replaced by the index: the name of an array
// element in a key path.
std::string FormatKeyIndex(const std::string& format, std::uint64_t index);

class CTagStackJson {
 public:
  // GetPath mode bits.
  static constexpr unsigned kKeepEmptyNames = 1;
  static constexpr unsigned kAppendIndex = 2;

  // "%lu" in index_format stands for an array element's index.
  explicit CTagStackJson(std::string separator = "|", std::string index_format = "%lu");

  // An entry of the value's name and type; without a name inside an array,
  // the array's element count (then counted on) names it.
  void Push(const CJsonValue& value);
  // The top entry goes (nothing when empty).
  void Pop(const CJsonValue& value);
  // A scalar value in an array on top counts as one of its elements.
  void CountValue();
  void CountScalar() { CountValue(); }
  // Whether the innermost entry is an array.
  bool IsInArray() const { return TopIsArray(); }
  // The innermost entry's element count; -1 without entries.
  long long GetCounter() const;
  // The name of an element: its own when it has one; else, inside an array,
  // its position: with `advancing` (as Push names it) the innermost array's
  // count, which then counts on; without, the position of the innermost
  // entry within the array below it. Empty otherwise.
  std::string GetElementName(const CJsonValue& value, bool advancing);

  // The names joined by the separator, which stands only behind a part that
  // is not empty; empty names count only with kKeepEmptyNames. A non-empty
  // `name` is appended, and with kAppendIndex an array on top adds its
  // element count.
  std::string GetPath(unsigned mode, const char* name) const;

  std::size_t GetDepth() const { return entries_.size(); }

 private:
  struct Entry {
    std::string name;
    JsonType type;
    std::uint64_t count;
  };

  std::string FormatIndex(std::uint64_t index) const { return FormatKeyIndex(index_format_, index); }
  bool TopIsArray() const { return !entries_.empty() && entries_.back().type == JSON_ARRAY; }

  std::string separator_;
  std::string index_format_;
  std::vector<Entry> entries_;
};

}  // namespace kelo::parsers::json
