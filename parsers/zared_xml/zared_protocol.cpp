/*
 * Lays out the lines gathered in CZaredProtocol as rows of at most 47 characters. Render has
 * CutPieces cut each text to the width its kind leaves, then indents, centres and frames the
 * pieces, and empties the line store at the end. An empty or blank text yields no piece, hence
 * neither a row nor rulers.
 */
#include "parsers/zared_xml/zared_protocol.h"

namespace kelo::parsers::zared_xml {
namespace {

// Eight characters of "10:15:00" and a blank; 9 + kTimedWidth makes the full 47.
constexpr std::size_t kTimeColumn = 9;

void TrimRight(std::string& text) {
  const std::size_t last = text.find_last_not_of(' ');
  text.erase(last == std::string::npos ? 0 : last + 1);
}

std::string Ruler(char c) { return std::string(kProtocolWidth, c); }

}  // namespace

std::vector<std::string> CutPieces(const std::string& text, std::size_t width) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && text[at] == ' ') ++at;
    if (at >= text.size()) break;
    const std::size_t newline = text.find('\n', at);
    const std::size_t line_end = newline == std::string::npos ? text.size() : newline;
    std::size_t end = line_end - at > width ? at + width : line_end;
    if (end < line_end && text[end] != ' ') {
      // The search runs back over the whole text, so a blank before `at` must not count; without
      // one behind it the word is cut at the width. "aaa bbb" at width 5 gives "aaa" and "bbb".
      const std::size_t blank = text.rfind(' ', end - 1);
      if (blank != std::string::npos && blank > at) end = blank;
    }
    std::string piece = text.substr(at, end - at);
    TrimRight(piece);
    pieces.push_back(std::move(piece));
    at = end;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  return pieces;
}

std::string CZaredProtocol::Render() {
  std::string out;
  bool first = true;
  for (ProtocolLine& line : lines_) {
    // A copy whose ruler bits are cleared once drawn, so that a wrapped line does not repeat a
    // ruler at its next piece.
    unsigned flags = line.flags;
    const bool header = (flags & kLineHeader) != 0;
    for (std::string piece : CutPieces(line.text, header ? kProtocolWidth : kTimedWidth)) {
      if (!out.empty()) out += '\n';
      if (!header) {
        std::string prefix = first && !line.time.empty() ? line.time + " " : std::string();
        prefix.resize(kTimeColumn, ' ');
        piece = prefix + piece;
      }
      first = false;
      // The time column already counts here; a header of 3 characters moves by (47 - 3) / 2 = 22.
      if ((flags & kLineCentred) != 0 && piece.size() < kProtocolWidth) {
        piece.insert(0, (kProtocolWidth - piece.size()) / 2, ' ');
      }
      if ((flags & kLineHashAbove) != 0) {
        out += Ruler('#') + "\n";
        flags &= ~kLineHashAbove;
      }
      if ((flags & kLineDashFrame) != 0) {
        out += Ruler('-') + "\n" + piece + "\n" + Ruler('-');
        flags &= ~kLineDashFrame;
      } else if ((flags & kLineDoubleFrame) != 0) {
        out += Ruler('=') + "\n" + piece + "\n" + Ruler('=');
        flags &= ~kLineDoubleFrame;
      } else {
        out += piece;
      }
    }
  }
  lines_.clear();
  return out;
}

}  // namespace kelo::parsers::zared_xml
