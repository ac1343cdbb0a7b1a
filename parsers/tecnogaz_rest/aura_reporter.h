// CAuraReporter: what one TecnoGaz Aura report and the stream pages of its
// cycle give the record. The report paragraph runs once, when its block
// has ended: it starts the record with the cycle's identity and result and
// writes the details, phases and alarms tables. The stream paragraph takes
// each page that ends after it: one sample token per element, the stage of
// its phase; the last page ends the record and writes the last cycle (40)
// and the day of its last sample (41) into the protocol parameters; pages
// after it, and pages of a report without a cycle number, are ignored.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "parsers/framework/token_helper.h"

namespace kelo::parsers { class CStoreDevice; }
namespace kelo::parsers { class CStoreProtocolParameters; }

namespace kelo::parsers::tecnogaz {

// What the paragraphs read: the block maps by key code and indexes, and
// the device store of the parser.
class CAuraDocuments {
 public:
  virtual ~CAuraDocuments() = default;
  // VT_EMPTY when the block's map or the value is absent.
  virtual CComVariant Lookup(LONG block, long key, long first = -1, long second = -1) const = 0;
  virtual bool HasBlock(LONG block) const = 0;
  // Null before the device is described.
  virtual CStoreDevice* Device() const = 0;
};

// The protocol parameters of the device's connection; null without them.
const CStoreProtocolParameters* ProtocolParametersOf(CStoreDevice* device);

class CAuraReport {
 public:
  void Run(const CAuraDocuments& documents, CTokenHelper& tokens);
  // Whether the report started a cycle (it had a cycle number).
  bool StartedCycle() const { return started_; }

 private:
  void StartCycle(const CAuraDocuments& documents, const CComVariant& number, CTokenHelper& tokens);
  void EmitIdentity(const CAuraDocuments& documents, CTokenHelper& tokens);
  void EmitTables(const CAuraDocuments& documents, CTokenHelper& tokens) const;
  // The time of day `seconds` after the start; empty without a start.
  CComVariant AfterStart(const VARIANT& seconds) const;

  bool done_ = false;
  bool started_ = false;
  std::optional<COleDateTime> start_;
};

class CAuraStream {
 public:
  // The page in the stream block; false while the last page has not come.
  bool Run(const CAuraDocuments& documents, CTokenHelper& tokens);

 private:
  // One element's sample token; false when the page ends at the element.
  bool Sample(const CAuraDocuments& documents, long index, CTokenHelper& tokens);
  void Finish(const CAuraDocuments& documents, CTokenHelper& tokens);

  bool done_ = false;
  std::string last_cycle_;  // empty: no element told it
  std::optional<COleDateTime> last_sample_time_;
};

class CAuraReporter {
 public:
  void ProcessReport(const CAuraDocuments& documents) { report_.Run(documents, tokens_); }
  // Pages of a report that started no cycle give nothing: their last page
  // would tell the protocol that a cycle never recorded was read.
  void ProcessStream(const CAuraDocuments& documents) {
    if (report_.StartedCycle()) stream_.Run(documents, tokens_);
  }
  // The tokens the paragraphs made since the last call.
  CTokenHelper& Tokens() { return tokens_; }

 private:
  CAuraReport report_;
  CAuraStream stream_;
  CTokenHelper tokens_;
};

}  // namespace kelo::parsers::tecnogaz
