// Telegram lists of the Ng families. A null entry is allowed: it answers
// none, which leaves the previous telegram current (a pause at the end of
// a polling round).
#pragma once

#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "protocols/ng/telegram_ng.h"

namespace kelo::protocols {

class CContainerTelegram : public kelo::corelib::CManagedObject {
 public:
  ~CContainerTelegram() override = default;
  virtual bool IsEmpty() const { return true; }
  virtual void Add(kelo::corelib::CManagedObjectPtr<CTelegramNg>) {}
  virtual CTelegramNg* First() { return nullptr; }
  virtual CTelegramNg* Next() { return nullptr; }
};

class CContainerTelegramVector : public CContainerTelegram {
 public:
  bool IsEmpty() const override { return telegrams_.empty(); }
  void Add(kelo::corelib::CManagedObjectPtr<CTelegramNg> telegram) override { telegrams_.push_back(std::move(telegram)); }
  CTelegramNg* First() override;
  // Wraps from the last entry to the first.
  CTelegramNg* Next() override;

 private:
  std::vector<kelo::corelib::CManagedObjectPtr<CTelegramNg>> telegrams_;
  size_t cursor_ = 0;
};

}  // namespace kelo::protocols
