// The named value list in which replies of the main program, job data and
// other structured values are passed between the controller's parts: an
// ordered list of elements, each a name (empty or repeated allowed) and a
// 32-bit integer, a text or a nested list. A copy copies the elements and
// shares the nested lists, which are never changed once held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelo::controller {

class CKeloData;

using KeloValue = std::variant<std::int32_t, std::string, std::shared_ptr<const CKeloData>>;

struct KeloElement {
  std::string name;
  KeloValue value;

  // Integers as they are, a text that is a whole decimal 32-bit number as
  // that number, anything else 0.
  std::int32_t AsInteger() const;
  // Integers in decimal; a nested list as its elements' texts, each
  // followed by a blank.
  std::string AsText() const;
  // The element count of a nested list, 0 for any other value.
  std::size_t Count() const;
};

class CKeloData {
 public:
  void Append(std::string name, KeloValue value);
  std::size_t Count() const { return elements_.size(); }
  // Null past the end.
  const KeloElement* At(std::size_t index) const;
  // False past the end.
  bool Erase(std::size_t index);
  void Clear() { elements_.clear(); }

  // The text of the last element named exactly `name` (the later of two
  // same-named elements wins, and letter case counts); empty when none is.
  std::string GetValue(std::string_view name) const;

 private:
  std::vector<KeloElement> elements_;
};

}  // namespace kelo::controller
