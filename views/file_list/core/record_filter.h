// The record filter: conditions of a key, an operator and a quoted value,
// joined by AND or OR and grouped by parentheses, as callers type them
// ("devicename = 'Steri%' and STARTDATETIME >= '01.02.2023'") and as the
// list keeps them ("[F…_4] LIKE 'Steri%' and [F…_4] >= 'a20230201000000'").
//
// Parse reads either form into a tree, turning the keywords of the fixed
// record properties into column keys and their dates and spans into the
// stored forms; Parse of text() gives the same filter again. Sql writes the
// tree as a WHERE text whose values are all parameters; no text of the
// filter other than a checked column key reaches the statement.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::views::file_list {

class RecordFilter {
 public:
  // Texts longer than this are refused whole.
  static constexpr std::size_t kMaxTextLength = 65536;
  // Parentheses nested deeper than this are passed over.
  static constexpr int kMaxDepth = 32;

  // Nullopt when a condition names a key that is neither a keyword nor a
  // column key of the cache. Parts that form no condition (another
  // operator, an unquoted value, stray words) are dropped.
  static std::optional<RecordFilter> Parse(std::string_view text);

  RecordFilter() = default;

  // The stored form; empty for no filter.
  const std::string& text() const { return text_; }
  bool empty() const { return root_.children.empty(); }
  // The column keys the conditions name, without brackets.
  std::set<std::string> Keys() const;

  struct Condition;
  // The conditions in the order of the text.
  std::vector<Condition> Conditions() const;

  // The WHERE text (without WHERE) with one "?" per entry of `values`, in
  // order. A key for which `is_column` is false reads as NULL, so that a
  // column no file has filled yet matches like an empty one.
  std::string Sql(const std::function<bool(const std::string&)>& is_column, std::vector<std::string>* values) const;

  struct Condition {
    std::string key;  // as it stands in the stored form, brackets included
    std::string op;   // "=", "==", ">=", "<=", "<>" or LIKE as written
    std::string value;
  };
  struct Node {
    std::optional<Condition> condition;  // a leaf
    std::vector<Node> children;          // a group
    std::vector<std::string> joins;      // between children: AND or OR as written
  };

 private:
  Node root_;
  std::string text_;
};

// The keyword code of a key (1 to 13), 0 for any other key.
int KeywordCode(std::string_view key);

}  // namespace kelo::views::file_list
