#include "export/stages/report_text.h"

#include <vector>

namespace kelo::layout {

std::u16string CReportText::ReadPiece(ULONG position) const {
  std::u16string piece;
  if (text_) {
    const size_t first = position / 2;
    if (first < text_->size()) piece = text_->substr(first, kPieceCharacters);
  } else if (stream_.IsValid()) {
    std::vector<BYTE> bytes(kPieceCharacters * 2);
    ULONG read = 0;
    if (!stream_.Read(bytes.data(), static_cast<ULONG>(bytes.size()), position, &read)) return piece;
    for (ULONG i = 0; i + 1 < read; i += 2) piece += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  }
  const size_t zero = piece.find(u'\0');
  if (zero != std::u16string::npos) piece.resize(zero);
  return piece;
}

bool CReportText::ReadLine(ULONG position, CString& line, ULONG& next) const {
  const std::u16string piece = ReadPiece(position);
  if (piece.empty()) return false;
  const size_t feed = piece.find(u'\n');
  const size_t length = feed == std::u16string::npos ? piece.size() : feed;
  line = CString(piece.data(), static_cast<int>(length));
  next = position + static_cast<ULONG>(length * 2) + (feed == std::u16string::npos ? 0 : 2);
  return true;
}

std::u16string CReportText::Reversed() const {
  std::vector<std::u16string> lines;
  std::u16string current;
  for (ULONG position = 0;;) {
    const std::u16string piece = ReadPiece(position);
    if (piece.empty()) break;
    for (char16_t c : piece) {
      if (c == u'\n') {
        lines.push_back(current);
        current.clear();
      } else {
        current += c;
      }
    }
    position += static_cast<ULONG>(piece.size() * 2);
  }
  if (!current.empty()) lines.push_back(current);
  std::u16string reversed;
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    reversed += *line;
    reversed += u'\n';
  }
  return reversed;
}

}  // namespace kelo::layout
