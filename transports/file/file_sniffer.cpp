#include "transports/file/file_sniffer.h"

#include <algorithm>

namespace kelo::commfile {

CFileSnifferString::CFileSnifferString(const std::string& texts) {
  size_t start = 0;
  while (start <= texts.size()) {
    size_t end = texts.find('\t', start);
    if (end == std::string::npos) end = texts.size();
    if (end > start) m_texts.push_back(texts.substr(start, end - start));
    start = end + 1;
  }
}

bool CFileSnifferString::Accept(const BYTE* bytes, size_t n) {
  if (m_decided) return m_accepted;
  m_decided = true;
  m_accepted = false;
  if (bytes == nullptr) return false;
  const char* begin = reinterpret_cast<const char*>(bytes);
  const char* end = begin + n;
  for (const std::string& text : m_texts) {
    if (std::search(begin, end, text.begin(), text.end()) != end) {
      m_accepted = true;
      break;
    }
  }
  return m_accepted;
}

}  // namespace kelo::commfile
