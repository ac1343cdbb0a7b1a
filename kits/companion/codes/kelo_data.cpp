/*
 * Keeps named values in the order they were appended and reads each one as an integer, a text or a
 * list count. The conversions pick their branch by the stored type, and the text of a nested list
 * is built by calling back into its elements, level by level. A lookup by name ends in the same
 * text conversion, so integers and lists come out of it as text too.
 */
#include "kits/companion/codes/kelo_data.h"

#include <algorithm>
#include <charconv>

namespace kelo::controller {
namespace {

// from_chars skips no blanks and takes no plus sign, and the end check refuses a tail: "-5" gives
// -5, while "12a", " 12" and "2147483648" give 0.
std::int32_t TextAsInteger(std::string_view text) {
  std::int32_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return number;
}

template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace

std::int32_t KeloElement::AsInteger() const {
  return std::visit(Overloaded{[](std::int32_t number) { return number; },
                               [](const std::string& text) { return TextAsInteger(text); },
                               [](const std::shared_ptr<const CKeloData>&) { return std::int32_t{0}; }},
                    value);
}

std::string KeloElement::AsText() const {
  return std::visit(Overloaded{[](std::int32_t number) { return std::to_string(number); },
                               [](const std::string& text) { return text; },
                               [](const std::shared_ptr<const CKeloData>& list) {
                                 std::string text;
                                 // A null list reads as an empty text. Each level adds its own
                                 // blank, so a list holding a list of 1 gives "1" and two blanks.
                                 for (std::size_t i = 0; list && i < list->Count(); ++i) {
                                   text += list->At(i)->AsText() + " ";
                                 }
                                 return text;
                               }},
                    value);
}

std::size_t KeloElement::Count() const {
  const auto* list = std::get_if<std::shared_ptr<const CKeloData>>(&value);
  return list != nullptr && *list ? (*list)->Count() : 0;
}

void CKeloData::Append(std::string name, KeloValue value) {
  elements_.push_back(KeloElement{std::move(name), std::move(value)});
}

// The pointer leads into the vector, so it must not be kept across an Append or Erase.
const KeloElement* CKeloData::At(std::size_t index) const {
  return index < elements_.size() ? &elements_[index] : nullptr;
}

bool CKeloData::Erase(std::size_t index) {
  if (index >= elements_.size()) return false;
  elements_.erase(elements_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

// An empty result can also mean an element whose text is empty.
std::string CKeloData::GetValue(std::string_view name) const {
  const auto last = std::find_if(elements_.rbegin(), elements_.rend(),
                                 [name](const KeloElement& element) { return element.name == name; });
  return last == elements_.rend() ? std::string() : last->AsText();
}

}  // namespace kelo::controller
