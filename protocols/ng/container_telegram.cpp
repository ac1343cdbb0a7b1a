#include "protocols/ng/container_telegram.h"

namespace kelo::protocols {

CTelegramNg* CContainerTelegramVector::First() {
  if (telegrams_.empty()) return nullptr;
  cursor_ = 0;
  return telegrams_[cursor_].Get();
}

CTelegramNg* CContainerTelegramVector::Next() {
  if (telegrams_.empty()) return nullptr;
  cursor_ = (cursor_ + 1) % telegrams_.size();
  return telegrams_[cursor_].Get();
}

}  // namespace kelo::protocols
