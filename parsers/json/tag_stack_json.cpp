/*
 * Keeps one entry per open container and joins the entry names into a key path. The element count
 * in an array's entry is the shared state: pushing an unnamed child and counting a scalar both
 * move it on, and unnamed elements are named from it. A path with kAppendIndex therefore has to be
 * taken before CountValue, or it names the element after the scalar.
 */
#include "parsers/json/tag_stack_json.h"

#include <utility>

namespace kelo::parsers::json {
namespace {

constexpr std::string_view kIndexPlaceholder = "%lu";

void AppendPart(std::string& path, const std::string& separator, std::string_view part) {
  if (!path.empty()) path += separator;
  path += part;
}

}  // namespace

std::string FormatKeyIndex(const std::string& format, std::uint64_t index) {
  std::string text = format;
  const std::string number = std::to_string(index);
  for (std::size_t at = text.find(kIndexPlaceholder); at != std::string::npos;
       at = text.find(kIndexPlaceholder, at + number.size())) {
    text.replace(at, kIndexPlaceholder.size(), number);
  }
  return text;
}

CTagStackJson::CTagStackJson(std::string separator, std::string index_format)
    : separator_(std::move(separator)), index_format_(std::move(index_format)) {}

void CTagStackJson::Push(const CJsonValue& value) {
  // Named before push_back, because the name and the count come from the array on top, which the
  // new entry would hide.
  std::string name = GetElementName(value, true);
  entries_.push_back({std::move(name), value.GetType(), 0});
}

std::string CTagStackJson::GetElementName(const CJsonValue& value, bool advancing) {
  if (value.GetName() != nullptr && *value.GetName() != '\0') return value.GetName();
  if (advancing) return TopIsArray() ? FormatIndex(entries_.back().count++) : std::string();
  if (entries_.size() < 2) return {};
  const Entry& below = entries_[entries_.size() - 2];
  if (below.type != JSON_ARRAY || below.count == 0) return {};
  // Push has already moved the count on: the third element was named 2 and left 3 behind, so 3 - 1
  // gives 2 again.
  return FormatIndex(below.count - 1);
}

long long CTagStackJson::GetCounter() const {
  return entries_.empty() ? -1 : static_cast<long long>(entries_.back().count);
}

void CTagStackJson::Pop(const CJsonValue& /*value*/) {
  if (!entries_.empty()) entries_.pop_back();
}

void CTagStackJson::CountValue() {
  if (TopIsArray()) ++entries_.back().count;
}

std::string CTagStackJson::GetPath(unsigned mode, const char* name) const {
  std::string path;
  for (const Entry& entry : entries_) {
    if (entry.name.empty() && (mode & kKeepEmptyNames) == 0) continue;
    AppendPart(path, separator_, entry.name);
  }
  if (name != nullptr && *name != '\0') AppendPart(path, separator_, name);
  if ((mode & kAppendIndex) != 0 && TopIsArray()) AppendPart(path, separator_, FormatIndex(entries_.back().count));
  return path;
}

}  // namespace kelo::parsers::json
