// The report pieces of the Zared families that write a record from the
// values a data set left in its value maps: a reporter, told when a block
// has been read, runs paragraphs; each paragraph reads the values it needs
// by key code, turns them into tokens and removes what it used.
//
// A family derives its reporter from CReporter and its paragraphs from
// CParagraph, or from CParagraphContent where the paragraph queues tokens
// of its own. The family's token assembly owns the code table (key code to
// key path) and the value maps; reporters and paragraphs never outlive it.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/token_helper.h"
#include "parsers/spread_sheet/string_enum_map.h"
#include "parsers/value_maps/values_map.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::parsers::zared_report {

class CReporter : public kelo::corelib::CManagedObject {
 public:
  // The block of this code has just been read.
  virtual void OnBlock(long /*code*/) {}
};

class CParagraph : public kelo::corelib::CManagedObject {
 public:
  static constexpr long kOpen = 0;
  // It has written everything it will ever write.
  static constexpr long kDone = 1;

  virtual void Prepare() {}
  virtual void Run() {}
  virtual bool HasContent() const { return false; }

  long GetStatus() const { return status_; }
  // A paragraph's status only goes from open to done.
  void SetStatus(long status) {
    if (status_ == kOpen) status_ = status;
  }

 private:
  long status_ = kOpen;
};

// A paragraph that queues the tokens it produces, and those of the
// paragraphs it runs, in a queue of its own.
class CParagraphContent : public CParagraph, public CTokenHelper {
 public:
  bool HasContent() const override { return GetQueuedCount() > 0; }
  // Appends the child's queued tokens, in their order, to this queue; the
  // child's queue stays as it was.
  void AdoptTokens(CParagraphContent& child);
};

// The value stored under the key path of the code (its "%1" to "%3" filled
// with the indices; a negative index leaves its placeholder); VT_EMPTY
// without a code table or map, for a code without a key path, or when
// nothing is stored there.
CComVariant ReadValue(const CStringEnumMap* codes, const CValuesMap* map, long code, long first = -1,
                      long second = -1, long third = -1);
// Removes what is stored there; nothing in the same cases.
void ConsumeValue(const CStringEnumMap* codes, CValuesMap* map, long code, long first = -1, long second = -1,
                  long third = -1);

}  // namespace kelo::parsers::zared_report
