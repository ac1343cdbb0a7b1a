#include "parsers/input_filters/parse_filter_printer.h"

#include <algorithm>
#include <cstring>

namespace kelo::parsers {

using kelo::parsers::CParseFilter;
using kelo::parsers::CParseFilterChar;

CParseFilterPrinter::CParseFilterPrinter(CParseFilter* inner) : CParseFilterChar(inner) { held_.reserve(kBurst); }

void CParseFilterPrinter::AddCode(char code, char count, int flags, char replacement) {
  codes_[code] = {static_cast<std::int8_t>(count), static_cast<std::uint32_t>(flags), replacement};
}

void CParseFilterPrinter::AddSequence(char first, char second, char count, int flags, char replacement) {
  sequences_[first][second] = {static_cast<std::int8_t>(count), static_cast<std::uint32_t>(flags), replacement};
}

unsigned char CParseFilterPrinter::Filter(char* scratch) {
  char byte = *scratch;
  if (pending_) {
    ++skipped_;
  } else if (open_sequence_ != nullptr) {
    auto found = open_sequence_->find(byte);
    if (found != open_sequence_->end()) {
      Complete(found->second, byte);
    } else {
      open_sequence_ = nullptr;
    }
  } else if (auto first = sequences_.find(byte); first != sequences_.end()) {
    open_sequence_ = &first->second;
  } else if (auto code = codes_.find(byte); code != codes_.end()) {
    Complete(code->second, byte);
  } else {
    held_.push_back(byte);
  }
  unsigned char written = 0;
  if (pending_ || held_.size() >= kBurst) written = HandOn(scratch);
  if (pending_ && (skipped_ >= pending_->count || (pending_->flags & PrinterCodeAction::kErase) != 0)) {
    pending_.reset();
  }
  return written;
}

void CParseFilterPrinter::Complete(const PrinterCodeAction& action, char byte) {
  open_sequence_ = nullptr;
  pending_ = action;
  skipped_ = 0;
  if ((action.flags & PrinterCodeAction::kKeepByte) != 0) held_.push_back(byte);
  if ((action.flags & PrinterCodeAction::kErase) != 0) {
    std::size_t erase = std::min<std::size_t>(action.count > 0 ? action.count : 0, held_.size());
    held_.resize(held_.size() - erase);
  }
  if ((action.flags & PrinterCodeAction::kReplace) != 0) held_.push_back(action.replacement);
}

unsigned char CParseFilterPrinter::HandOn(char* scratch) {
  // The scratch area holds four bytes; more held bytes wait for the next.
  std::size_t count = std::min(held_.size(), kBurst);
  std::memcpy(scratch, held_.data(), count);
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(count));
  return static_cast<unsigned char>(count);
}

}  // namespace kelo::parsers
