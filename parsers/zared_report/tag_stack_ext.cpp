#include "parsers/zared_report/tag_stack_ext.h"

#include <utility>


namespace kelo::parsers::zared_report {

CTagStackExt::CTagStackExt(std::string separator, std::string index_format)
    : separator_(std::move(separator)), index_format_(std::move(index_format)) {}

void CTagStackExt::Push(const char* name, unsigned flags) {
  if (name == nullptr) return;
  std::string element = GetElementName(name, true);
  entries_.push_back({std::move(element), flags, 0});
}

void CTagStackExt::Pop(const char* name) {
  if (name == nullptr || entries_.empty()) return;
  entries_.pop_back();
}

void CTagStackExt::CountChild() {
  if (IsCounted()) ++entries_.back().count;
}

void CTagStackExt::SetFlags(unsigned flags) {
  if (!entries_.empty()) entries_.back().flags = flags;
}

bool CTagStackExt::IsCounted() const { return !entries_.empty() && (entries_.back().flags & kCounted) != 0; }

long long CTagStackExt::GetCounter() const {
  return entries_.empty() ? -1 : static_cast<long long>(entries_.back().count);
}

std::string CTagStackExt::GetPath(unsigned flags, const char* key) const {
  std::string path;
  bool first = true;
  auto append = [&](const std::string& part) {
    if (!first) path += separator_;
    path += part;
    first = false;
  };
  for (const Entry& entry : entries_) {
    if (!entry.name.empty() || (flags & kKeepEmptyNames) != 0) append(entry.name);
    if ((flags & kAppendCounters) != 0 && (entry.flags & kCounted) != 0) append(FormatIndex(entry.count));
  }
  if (key != nullptr) {
    if (!path.empty()) path += separator_;
    path += key;
  }
  return path;
}

std::string CTagStackExt::GetElementName(const char* name, bool advancing) {
  if (name != nullptr && *name != '\0') return name;
  if (!IsCounted()) return {};
  return FormatIndex(advancing ? entries_.back().count++ : entries_.back().count);
}

}  // namespace kelo::parsers::zared_report
