/*
 * Serves cell texts through a least-recently-used cache. Text asks the cache first, on a miss has
 * the reader fetch the whole row and inserts it, then passes the cell through CellText. The cache
 * holds the texts as read, so flattening and cutting happen on each request. records_ keeps the
 * order of use and index_ finds a row in it, so both must change together.
 */
#include "views/protocol/protocol_rows.h"

namespace kelo::views::protocol {

namespace {

constexpr int kCommentsColumn = 5;
constexpr std::size_t kLongestCell = 80;

}  // namespace

std::string CellText(int column, std::string text) {
  if (column == kCommentsColumn) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
      if (c == '\r') continue;
      if (c == '\n') {
        line += ", ";
      } else {
        line += c == '\t' ? ' ' : c;
      }
    }
    text.swap(line);
  }
  if (text.size() > kLongestCell) text = text.substr(0, kLongestCell) + "...";
  return text;
}

void CProtocolCache::Insert(unsigned row, EntryTexts texts) {
  const auto held = index_.find(row);
  if (held != index_.end()) {
    // Splicing moves the node without invalidating its iterator, so index_ needs no update.
    records_.splice(records_.begin(), records_, held->second);
    return;
  }
  records_.push_front({row, std::move(texts)});
  index_[row] = records_.begin();
  if (records_.size() > kCapacity) {
    // The index entry goes first because its key is read from the record being removed.
    index_.erase(records_.back().row);
    records_.pop_back();
  }
}

bool CProtocolCache::GetText(unsigned row, int column, std::string& text) {
  const auto held = index_.find(row);
  if (held == index_.end() || column < 0 || column >= kColumnCount) return false;
  text = held->second->texts[column];
  records_.splice(records_.begin(), records_, held->second);
  return true;
}

void CProtocolCache::Clear() {
  index_.clear();
  records_.clear();
}

std::string CProtocolRows::Text(unsigned row, int column) {
  std::string text;
  if (!cache_.GetText(row, column, text)) {
    std::optional<EntryTexts> texts = reader_ ? reader_(row) : std::nullopt;
    // Failed reads count too, and are not cached, so a missing row is asked for again.
    ++reads_;
    if (!texts) return {};
    cache_.Insert(row, std::move(*texts));
    if (!cache_.GetText(row, column, text)) return {};
  }
  return CellText(column, std::move(text));
}

}  // namespace kelo::views::protocol
