#include "parsers/framework/parser_buffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {
constexpr unsigned kPage = 4096;
}

CParserBuffer::~CParserBuffer() { std::free(m_data); }

bool CParserBuffer::Append(const BYTE* bytes, unsigned count) {
  if (bytes == nullptr || count == 0) return false;
  unsigned long long needed = static_cast<unsigned long long>(m_length) + count;
  if (needed > 0xFFFFFFFFull - kPage) return false;
  if (m_start != 0 && m_start + needed > m_capacity) {
    std::memmove(m_data, m_data + m_start, m_length);
    m_start = 0;
  }
  if (needed > m_capacity) {
    // The smallest multiple of a page above the need: an exact multiple
    // still gains a page.
    unsigned capacity = static_cast<unsigned>((needed + kPage) / kPage * kPage);
    auto* block = static_cast<BYTE*>(std::malloc(capacity));
    if (block == nullptr) return false;
    if (m_length != 0) std::memcpy(block, m_data + m_start, m_length);
    std::free(m_data);
    m_data = block;
    m_capacity = capacity;
    m_start = 0;
  }
  std::memcpy(m_data + m_start + m_length, bytes, count);
  m_length += count;
  return true;
}

bool CParserBuffer::Consume(unsigned count) {
  if (m_length == 0) return true;
  if (count < m_length) {
    m_start += count;
    m_length -= count;
  } else {
    Clear();
  }
  return true;
}

void CParserBuffer::Clear() {
  std::free(m_data);
  m_data = nullptr;
  m_start = 0;
  m_length = 0;
  m_capacity = 0;
}
