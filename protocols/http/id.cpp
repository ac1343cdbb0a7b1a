#include "protocols/http/id.h"

#include "protocols/http/text_escape.h"

namespace kelo::http {

bool CId::IsEmpty() const {
  for (const auto& [index, text] : texts_)
    if (index != kKeyIndex) return false;
  return true;
}

void CId::Set(std::string_view text, LONG index, ULONG flags) {
  texts_.erase(index);
  flags_.erase(index);
  texts_.erase(kKeyIndex);
  if (TrimSpace(text).empty()) return;
  texts_[index] = std::string(text);
  flags_[index] = flags;
}

std::string CId::Get(LONG index) {
  if (index == kKeyIndex && texts_.find(kKeyIndex) == texts_.end()) BuildKey();
  auto it = texts_.find(index);
  return it == texts_.end() ? std::string() : it->second;
}

int CId::Compare(CId* other) {
  if (other == nullptr) return 1;
  return Get(kKeyIndex).compare(other->Get(kKeyIndex));
}

std::string CId::Format(std::string_view text, ULONG flags) const {
  if ((flags & kRightAligned) == 0) return std::string(text);
  if (text.size() >= kFieldWidth) return std::string(text.substr(0, kFieldWidth));
  return std::string(kFieldWidth - text.size(), ' ') + std::string(text);
}

void CId::BuildKey() {
  std::string key;
  for (const auto& [index, text] : texts_) {
    if (index == kKeyIndex) continue;
    auto flags = flags_.find(index);
    if (flags != flags_.end() && (flags->second & kKeyPart) != 0) key += Format(text, flags->second);
  }
  if (!TrimSpace(key).empty()) texts_[kKeyIndex] = key;
}

}  // namespace kelo::http
