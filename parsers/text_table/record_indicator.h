// CRecordIndicator: named values of a record printed once as a block of
// aligned lines, each the caption, ": " and the value. Captions are padded
// to the longest caption added, values to the longest value given; an entry
// whose caption or value is empty is left out, except a heading entry
// (kValueHeading), whose line joins its parts with two blanks when one is
// empty. Lengths count bytes of the installation's ANSI page; no part is
// padded beyond kMaxColumnWidth, and none is cut.
//
// Keys compare as texts; operations on a key the indicator does not have
// change nothing and answer false. Reference counted; not thread-safe.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/corelib/system/managed_object.h"
#include "parsers/text_table/caption_text.h"
#include "parsers/text_table/text_key.h"
#include "parsers/text_table/value_type.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::parsers::text_table {

using CRecordIndicatorKey = CTextKey;
using CRecordIndicatorString = CCaptionText;

class CRecordIndicator : public kelo::corelib::CManagedObject {
 public:
  ~CRecordIndicator() override = default;

  // An empty date format is kDefaultDateFormat.
  void AddEntry(const CRecordIndicatorKey& key, const CRecordIndicatorString& caption, USHORT type, double scale,
                std::string_view date_format);

  bool HasEntry(const CRecordIndicatorKey& key) const { return entries_.count(key) != 0; }
  bool IsEmpty() const { return order_.empty(); }

  // The value's text by the entry's type ("***" when the type does not
  // take it), then SetText.
  bool SetValue(const CRecordIndicatorKey& key, const VARIANT& value);
  // A null text changes nothing (and answers false).
  bool SetText(const CRecordIndicatorKey& key, const char* text);

  // The block, lines joined by a line feed, none after the last; empty for
  // an indicator without entries.
  std::string GetText() const;

 private:
  struct Entry {
    std::string caption;
    USHORT type = 0;
    double scale = 0;
    std::string date_format;
    std::string value;
  };

  std::map<CRecordIndicatorKey, Entry> entries_;
  std::vector<CRecordIndicatorKey> order_;
  std::size_t longest_caption_ = 0;
  std::size_t longest_value_ = 0;
};

}  // namespace kelo::parsers::text_table
