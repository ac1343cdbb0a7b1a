/*
 * Add and EndOfRead share carry_, the text since the last line feed, and shown_, its copy in the
 * box, which must come off before carry_ grows.
 */
#include "views/report/report_lines.h"

namespace kelo::views::report {

void CReportLines::Add(const std::string& piece, bool newest_first) {
  if (!newest_first) {
    box_.Append(piece);
    return;
  }
  if (!shown_.empty()) {
    box_.RemoveFromTop(shown_);
    shown_.clear();
  }
  carry_ += piece;
  std::size_t start = 0;
  for (std::size_t end = carry_.find('\n'); end != std::string::npos; end = carry_.find('\n', start)) {
    box_.InsertAtTop(carry_.substr(start, end + 1 - start));
    start = end + 1;
  }
  // From "A\nB" the line "A\n" went into the box and "B" stays.
  carry_.erase(0, start);
}

void CReportLines::EndOfRead(bool newest_first) {
  // A filled shown_ means that the line is already on display, so a read without new text adds no
  // second copy.
  if (!newest_first || carry_.empty() || !shown_.empty()) return;
  shown_ = carry_ + "\n";
  box_.InsertAtTop(shown_);
}

}  // namespace kelo::views::report
