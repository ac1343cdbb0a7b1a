// A charge tree that only counts what the readers hand it.
#pragma once

#include <string>

#include "programs/keloassign/documents/reply_documents.h"

namespace kelo::assign::fuzz {

class CountingTree : public ChargeTreeSink {
 public:
  bool HasCharge(const std::string&) const override { return false; }
  void AddCharge(ChargeTreeItem) override { ++added; }
  int added = 0;
};

}  // namespace kelo::assign::fuzz
