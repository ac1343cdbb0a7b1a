/*
 * Collects captions and values by key and prints them as aligned lines. The map finds an entry by
 * key, while order_ keeps the sequence in which entries were added for printing. Column widths are
 * tracked as entries and values arrive, so GetText needs no measuring pass.
 */
#include "parsers/text_table/record_indicator.h"

#include <algorithm>

#include "parsers/text_table/value_text.h"

namespace kelo::parsers::text_table {
namespace {

std::string PaddedRight(const std::string& text, std::size_t width) {
  if (text.size() >= width) return text;
  return text + std::string(width - text.size(), kDefaultFill);
}

}  // namespace

void CRecordIndicator::AddEntry(const CRecordIndicatorKey& key, const CRecordIndicatorString& caption, USHORT type,
                                double scale, std::string_view date_format) {
  entries_[key] = Entry{caption.Text(), type, scale, std::string(date_format), {}};
  order_.push_back(key);
  longest_caption_ = std::max(longest_caption_, caption.Text().size());
}

bool CRecordIndicator::SetValue(const CRecordIndicatorKey& key, const VARIANT& value) {
  auto found = entries_.find(key);
  if (found == entries_.end()) return false;
  const Entry& entry = found->second;
  // The formatted temporary lives until SetText returns, and SetText copies it into the entry.
  return SetText(key, FormatValue(entry.type, value, entry.scale, entry.date_format).c_str());
}

bool CRecordIndicator::SetText(const CRecordIndicatorKey& key, const char* text) {
  auto found = entries_.find(key);
  if (found == entries_.end() || text == nullptr) return false;
  found->second.value = text;
  // The width only grows: after "1200", a later "7" is still padded to four bytes.
  longest_value_ = std::max(longest_value_, found->second.value.size());
  return true;
}

std::string CRecordIndicator::GetText() const {
  std::string block;
  bool first = true;
  for (const CRecordIndicatorKey& key : order_) {
    // The lookup cannot fail, as AddEntry writes the key to both containers and nothing removes
    // one.
    const Entry& entry = entries_.at(key);
    bool heading = entry.type == kValueHeading;
    bool whole = !entry.caption.empty() && !entry.value.empty();
    if (!whole && !heading) continue;
    if (!first) block += '\n';
    first = false;
    // The cap limits the padding only; a longer caption passes through whole and shifts the rest
    // of its line.
    block += PaddedRight(entry.caption, std::min<std::size_t>(longest_caption_, kMaxColumnWidth));
    block += whole ? kIndicatorJoin : kHeadingJoin;
    block += PaddedRight(entry.value, std::min<std::size_t>(longest_value_, kMaxColumnWidth));
  }
  return block;
}

}  // namespace kelo::parsers::text_table
