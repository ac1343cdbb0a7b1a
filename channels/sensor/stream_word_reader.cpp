#include "channels/sensor/stream_word_reader.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr std::uint64_t kWordBytes = sizeof(ULONG);
// Windows start at multiples of this, so that reading backwards fills as
// seldom as reading forwards; each holds the words that start in it.
constexpr std::uint64_t kWindowBytes = 32 * 1024;
constexpr std::uint64_t kPositions = std::uint64_t{1} << 32;

}  // namespace

CStreamWordReader::CStreamWordReader(CKeloStream stream) : m_stream(std::move(stream)) {}

bool CStreamWordReader::WindowHolds(ULONG position) const {
  return position >= m_windowStart && std::uint64_t{position} + kWordBytes <= m_windowStart + m_window.size();
}

bool CStreamWordReader::Fill(ULONG position) {
  m_window.clear();
  const std::uint64_t start = position - position % kWindowBytes;
  std::uint64_t count = kWindowBytes + kWordBytes - 1;
  if (start + count > kPositions) count = kPositions - start;
  m_window.resize(count);
  ULONG read = 0;
  if (!m_stream.Read(m_window.data(), static_cast<ULONG>(count), static_cast<ULONG>(start), &read)) {
    m_window.clear();
    return false;
  }
  m_window.resize(read);
  m_windowStart = static_cast<ULONG>(start);
  return true;
}

bool CStreamWordReader::ReadULong(ULONG& value, ULONG position) {
  if (!m_stream.IsValid()) return false;
  const bool current = m_windowStart + m_window.size() <= m_stream.GetSize();
  if (!current || !WindowHolds(position)) {
    if (!Fill(position) || !WindowHolds(position)) return false;
  }
  std::memcpy(&value, m_window.data() + (position - m_windowStart), kWordBytes);
  return true;
}
