// CParseDataMmmDocument: the base of the Mmm kinds that read a charge as an
// XML document. A charge's tokens are held back until its document ends and
// then handed on together, so that a record is written only for a charge
// read to its end: a document cut off by a new document, a new file (its
// XML declaration) or a parser reset after faults leaves no half-written
// record, only a log line.
//
// The subclass calls BeginCharge and EndCharge around a charge and
// CollectTokens after each event that may have queued tokens.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/xml_input/parse_data_xml.h"

namespace kelo::parsers::mmm {

class CParseDataMmmDocument : public CParseDataXmlExt {
 public:
  // A charge with more tokens than this is dropped whole (logged).
  static constexpr std::size_t kMaxChargeTokens = 1u << 18;

  CParseDataMmmDocument();

  CTokenPtr NextToken(kelo::corelib::CManagedObject* context) override;
  void SetLog(CParserLog* log) override;

 protected:
  bool InCharge() const { return in_charge_; }
  // Any charge still open is dropped first (logged).
  void BeginCharge();
  void EndCharge();
  // Drops the open charge, if any, with a log line naming why.
  void AbortCharge(const std::string& why);
  // Moves what the events queued to the held or the ready tokens.
  void CollectTokens();
  void Log(const std::string& text);

  bool OnXmlReset() override;

 private:
  std::deque<CTokenPtr> held_;
  std::deque<CTokenPtr> ready_;
  bool in_charge_ = false;
  bool overflowed_ = false;
  CParserLog* log_ = nullptr;
};

}  // namespace kelo::parsers::mmm
