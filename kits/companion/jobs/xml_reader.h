// The controller's reader of job documents: a UTF-16 document (as the wire
// and the database hold them) read with the event parser into a small
// element tree, then taken apart by one of four modes into a named value
// list and, for two modes, a list of texts.
//
// Bounded: a document longer than kMaxDocumentUnits is refused unread, and
// the parser's depth and token bounds hold for the rest, so the tree never
// outgrows a small multiple of the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kits/companion/codes/kelo_data.h"

namespace kelo::controller {

enum class JobReadMode {
  kChargeList = 0,      // ChargenJob: one 0x03-separated line per charge
  kJobWithData = 1,     // ReleaseJob or LabelJob with its containers
  kMaterialCheck = 2,   // MatCheckJob: option and materials
  kReleaseInstruments = 3,  // the instruments of a ReleaseJob
  // The assignment program's release result: its values, and its
  // instruments in a list of their own.
  kReleaseResult = 6002,
};

// The field separator of the charge lines.
inline constexpr char kFieldSeparator = '\x03';

class CXmlReader {
 public:
  // 1 MiB of UTF-16.
  static constexpr std::size_t kMaxDocumentUnits = 512 * 1024;

  // The document is copied. `portal_mode` chooses the charge lines of the web-portal mode.
  CXmlReader(std::u16string_view document, JobReadMode mode, bool portal_mode = false);
  CXmlReader(const CXmlReader&) = delete;
  CXmlReader& operator=(const CXmlReader&) = delete;
  ~CXmlReader();

  // False for a document that is too long, not well formed, without root,
  // with the wrong root or job element, or without a required attribute;
  // what was taken before a missing attribute stays.
  bool Parse();

  const CKeloData& result() const { return result_; }
  // The instruments of a release result (mode 6002), each a list named
  // "Instrument"; empty after a failed parse, as the result is.
  const CKeloData& instruments() const { return instruments_; }
  // Charge lines (mode 0) or material ids (mode 2).
  const std::vector<std::string>& targets() const { return targets_; }

  struct Element;

 private:
  bool ReadChargeList(const Element& job);
  bool ReadJobWithData(const Element& job);
  bool ReadMaterialCheck(const Element& job);
  bool ReadReleaseInstruments(const Element& job);
  bool ReadReleaseResult(const Element& job);
  void AppendContainers(const Element& job);

  bool too_long_;
  std::u16string document_;
  JobReadMode mode_;
  bool portal_mode_;
  CKeloData result_;
  CKeloData instruments_;
  std::vector<std::string> targets_;
};

}  // namespace kelo::controller
