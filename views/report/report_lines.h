// CReportLines: how the report text a stream grows by reaches the text box,
// in the stream's order or newest line first. Newest first, each complete
// line goes on top of the earlier ones; a last line that has no line feed
// yet is shown on top as a line of its own and replaced by the whole line
// once the rest of it comes, so it never runs into the line below it.
#pragma once

#include <string>

namespace kelo::views::report {

// What the lines are shown in.
class CReportTextBox {
 public:
  virtual ~CReportTextBox() = default;
  virtual void Append(const std::string& text) = 0;
  virtual void InsertAtTop(const std::string& text) = 0;
  // Removes that text, which the box shows at its top.
  virtual void RemoveFromTop(const std::string& text) = 0;
};

class CReportLines {
 public:
  // The box is not owned and outlives the object.
  explicit CReportLines(CReportTextBox& box) : box_(box) {}

  // A piece of text read after the earlier ones.
  void Add(const std::string& piece, bool newest_first);
  // The read has ended: newest first, the unfinished line shows on top.
  void EndOfRead(bool newest_first);

 private:
  CReportTextBox& box_;
  std::string carry_;  // the unfinished last line, newest first
  std::string shown_;  // what of it the box shows on top, with its line feed
};

}  // namespace kelo::views::report
