// CZaredProtocol: the protocol lines of one document in the layout of the
// machine's printout: a column of 47 characters, header lines across it,
// the other lines after a time column of nine, rulers where a line asks.
#pragma once

#include <string>
#include <vector>

namespace kelo::parsers::zared_xml {

enum LineFlag : unsigned {
  kLineHeader = 1,       // wrapped at 47, no time column
  kLineDashFrame = 2,    // between rulers of "-"
  kLineDoubleFrame = 4,  // between rulers of "="
  kLineHashAbove = 8,    // after a ruler of "#"
  kLineCentred = 16,
};

inline constexpr std::size_t kProtocolWidth = 47;
inline constexpr std::size_t kTimedWidth = 38;

struct ProtocolLine {
  std::string text;
  std::string time;  // "10:15:00", or empty
  unsigned flags = 0;
};

// Cuts a text into the pieces one printed row holds: at a line break, or at
// `width`, then back to the last blank when there is one after the first
// character; blanks around the cuts are dropped.
std::vector<std::string> CutPieces(const std::string& text, std::size_t width);

class CZaredProtocol {
 public:
  void Add(ProtocolLine line) { lines_.push_back(std::move(line)); }
  bool IsEmpty() const { return lines_.empty(); }

  // The lines added since the last call, laid out and joined by "\n"; the
  // protocol is empty afterwards.
  std::string Render();

 private:
  std::vector<ProtocolLine> lines_;
};

}  // namespace kelo::parsers::zared_xml
