/*
 * Turns a typed or stored filter text into a tree of conditions and writes that tree back as
 * stored text or as a parameterised WHERE text. Parse cuts the text into tokens, Parser picks key,
 * operator and value out of them, and Translate rewrites fixed keywords on the way. KeysAreColumns
 * then accepts or refuses the finished tree as a whole. Keys, Conditions and Sql walk the kept
 * tree later and leave it unchanged.
 */
#include "views/file_list/core/record_filter.h"

#include <array>
#include <cctype>

#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/stored_forms.h"

namespace kelo::views::file_list {
namespace {

enum class TokenKind { kOpen, kClose, kKey, kOperator, kValue, kJoin, kOther };

struct Token {
  TokenKind kind;
  std::string text;  // the value's content without its quotes
};

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// One pass, no backtracking: every character is looked at a bounded number
// of times whatever the text holds.
std::vector<Token> Tokenize(std::string_view text) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++i;
    } else if (c == '(' || c == ')') {
      tokens.push_back({c == '(' ? TokenKind::kOpen : TokenKind::kClose, {}});
      ++i;
    } else if (c == '\'' || c == '"') {
      // A doubled quote stands for one quote inside the value.
      std::string value;
      std::size_t j = i + 1;
      bool closed = false;
      while (j < text.size()) {
        // In 'O''Brien' the two middle quotes add one quote and the value reads O'Brien. The other
        // kind of quote is an ordinary character here.
        if (text[j] == c) {
          if (j + 1 < text.size() && text[j + 1] == c) {
            value += c;
            j += 2;
            continue;
          }
          closed = true;
          ++j;
          break;
        }
        value += text[j++];
      }
      // A value whose quote never closes has used up the rest of the text and becomes kOther, so
      // its condition is dropped.
      tokens.push_back({closed ? TokenKind::kValue : TokenKind::kOther, std::move(value)});
      i = j;
    } else if (c == '[') {
      const std::size_t end = text.find(']', i);
      if (end == std::string_view::npos) {
        tokens.push_back({TokenKind::kOther, {}});
        ++i;
        continue;
      }
      tokens.push_back({TokenKind::kKey, std::string(text.substr(i, end - i + 1))});
      i = end + 1;
    } else if (IsWordChar(c)) {
      std::size_t j = i;
      while (j < text.size() && IsWordChar(text[j])) ++j;
      const std::string word(text.substr(i, j - i));
      const std::string upper = Upper(word);
      // Any other word counts as a key, an unquoted value too: in "STAGE = 5" the 5 is a key, so
      // the three tokens form no condition.
      const TokenKind kind = upper == "LIKE"                  ? TokenKind::kOperator
                             : upper == "AND" || upper == "OR" ? TokenKind::kJoin
                                                               : TokenKind::kKey;
      tokens.push_back({kind, word});
      i = j;
    } else if (c == '=' || c == '<' || c == '>') {
      const std::string_view two = text.substr(i, 2);
      if (two == "==" || two == ">=" || two == "<=" || two == "<>") {
        tokens.push_back({TokenKind::kOperator, std::string(two)});
        i += 2;
      } else {
        // A lone "<" or ">" is no operator of the filter, so the condition around it is dropped.
        tokens.push_back({c == '=' ? TokenKind::kOperator : TokenKind::kOther, std::string(1, c)});
        ++i;
      }
    } else {
      tokens.push_back({TokenKind::kOther, {}});
      ++i;
    }
  }
  return tokens;
}

struct Keyword {
  const char* text;
  int code;
  int column;
};

// CLEARED has a code of its own but shares column 9 with CLEARINGIDENTITY: it asks whether that
// identity is there, not what it is.
constexpr std::array<Keyword, 13> kKeywords = {{
    {"DEVICETYPE", 1, 1},    {"DEVICEID", 2, 2},          {"DEVICENAME", 3, 3},   {"STAGE", 4, 4},
    {"STARTDATETIME", 5, 5}, {"ENDDATETIME", 6, 6},       {"DURATION", 7, 7},     {"CHARGENNUMBER", 8, 8},
    {"CLEARINGIDENTITY", 9, 9}, {"DEVICECYCLE", 10, 10},  {"PROGRAMNAME", 11, 11}, {"CLEARED", 12, 9},
    {"CLEARINGRESULT", 13, 13},
}};

constexpr int kCleared = 12;

int ColumnOfCode(int code) {
  for (const Keyword& keyword : kKeywords)
    if (keyword.code == code) return keyword.column;
  return 0;
}

bool IsAffirmative(std::string_view value) {
  const std::string upper = Upper(value);
  // "SÌ" in the code page of the texts, and in UTF-8.
  return upper == "JA" || upper == "YES" || upper == "OUI" || upper == "S\xCC" || upper == "S\xC3\x8C" ||
         upper == "S\xC3\xAC";
}

// Gives an empty text for a value that is no date. Slashes and hyphens count as dots, so
// 28/02/2023 and 28-02-2023 read as 28.02.2023.
std::string TranslateDate(std::string value, bool end_of_range, bool as_span) {
  for (char& c : value)
    if (c == '/' || c == '-') c = '.';
  const auto typed = ParseTypedDate(value);
  if (!typed) return {};
  if (as_span) return FormatStoredSpan(typed->date);
  double date = typed->date;
  // "up to 28.02.2023" means the whole of that day.
  if (end_of_range && !typed->has_time) date += 86399.0 / 86400.0;
  return FormatStoredDate(date);
}

RecordFilter::Condition Translate(const std::string& key, const std::string& op, const std::string& value) {
  // A bracketed key comes from the stored form, so its operator and value are taken over
  // untouched. That is why reading text() again changes nothing.
  const int code = key.front() == '[' ? 0 : KeywordCode(key);
  RecordFilter::Condition condition;
  condition.key = code == 0 ? key : "[" + GetColumnKey(ColumnOfCode(code)) + "]";
  const bool equality = op == "=" || op == "==";
  if (code == 0) {
    condition.op = op;
  } else if (code == kCleared && (equality || op == "<>")) {
    // Released means a release identity is there; "<>" asks the opposite.
    condition.op = IsAffirmative(value) == equality ? "<>" : "=";
  } else if (equality) {
    // LIKE makes typed wildcards work: devicename = 'Steri%' finds names that begin with Steri.
    condition.op = "LIKE";
  } else {
    condition.op = op;
  }
  switch (code) {
    case 5:
    case 6: condition.value = TranslateDate(value, op == "<=", false); break;
    case 7: condition.value = TranslateDate(value, false, true); break;
    // The operator already holds the answer, so the identity is compared with an empty text:
    // CLEARED = 'ja' becomes <> '', CLEARED = 'nein' becomes = '', and with "<>" the two swap.
    case kCleared: condition.value.clear(); break;
    default: condition.value = value; break;
  }
  return condition;
}

std::string StripBrackets(const std::string& key) {
  if (key.size() >= 2 && key.front() == '[' && key.back() == ']') return key.substr(1, key.size() - 2);
  return key;
}

bool IsListColumn(const std::string& name) {
  const std::string upper = Upper(name);
  return upper == "FILE" || upper == "LASTWRITETIME" || upper == "COLOR";
}

// One key that is no column refuses the whole filter. WriteSql puts names between brackets without
// escaping them and relies on this check.
bool KeysAreColumns(const RecordFilter::Node& node) {
  if (node.condition) {
    const std::string name = StripBrackets(node.condition->key);
    return IsColumnKey(name) || IsListColumn(name);
  }
  for (const auto& child : node.children)
    if (!KeysAreColumns(child)) return false;
  return true;
}

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  // Reads up to the parenthesis that closes this group or to the end of the tokens. All levels
  // share pos_, so the caller goes on right behind the group. Tokens that form nothing are stepped
  // over one at a time.
  RecordFilter::Node ParseGroup(int depth) {
    RecordFilter::Node group;
    std::string join;
    while (pos_ < tokens_.size()) {
      const Token& token = tokens_[pos_];
      switch (token.kind) {
        case TokenKind::kOpen: {
          ++pos_;
          // The parenthesis is skipped and what follows it joins the group at hand, which bounds
          // the recursion here and in the functions that descend the tree.
          if (depth >= RecordFilter::kMaxDepth) break;
          Add(group, ParseGroup(depth + 1), join);
          break;
        }
        case TokenKind::kClose:
          ++pos_;
          if (depth > 0) return group;
          break;
        case TokenKind::kKey:
          if (pos_ + 2 < tokens_.size() && tokens_[pos_ + 1].kind == TokenKind::kOperator &&
              tokens_[pos_ + 2].kind == TokenKind::kValue) {
            RecordFilter::Node leaf;
            leaf.condition = Translate(token.text, tokens_[pos_ + 1].text, tokens_[pos_ + 2].text);
            Add(group, std::move(leaf), join);
            pos_ += 3;
          } else {
            ++pos_;
          }
          break;
        case TokenKind::kJoin:
          // The last of several joins wins, and it stays pending until Add takes an item.
          join = token.text;
          ++pos_;
          break;
        default: ++pos_; break;
      }
    }
    return group;
  }

 private:
  // A group of one item is that item: redundant parentheses go, those that
  // group an OR stay.
  static void Add(RecordFilter::Node& group, RecordFilter::Node item, std::string& join) {
    while (!item.condition && item.children.size() == 1) {
      // Moved out first, because the child lives inside the item it is about to replace.
      RecordFilter::Node only = std::move(item.children.front());
      item = std::move(only);
    }
    if (!item.condition && item.children.empty()) return;
    // Keeps joins one shorter than children, which the writers index as joins[i - 1]. Items with
    // no join word between them are joined by AND.
    if (!group.children.empty()) group.joins.push_back(join.empty() ? "AND" : join);
    group.children.push_back(std::move(item));
    join.clear();
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
};

std::string Quote(const std::string& value) {
  std::string out = "'";
  for (char c : value) {
    if (c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

void WriteText(const RecordFilter::Node& node, bool nested, std::string& out) {
  if (node.condition) {
    out += node.condition->key + " " + node.condition->op + " " + Quote(node.condition->value);
    return;
  }
  if (nested) out += "( ";
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    if (i > 0) out += " " + node.joins[i - 1] + " ";
    WriteText(node.children[i], true, out);
  }
  if (nested) out += " )";
}

void WriteSql(const RecordFilter::Node& node, const std::function<bool(const std::string&)>& is_column,
              std::vector<std::string>* values, std::string& out) {
  if (node.condition) {
    const std::string name = StripBrackets(node.condition->key);
    const std::string column = is_column(name) ? "[" + name + "]" : "NULL";
    const std::string op = Upper(node.condition->op);
    values->push_back(node.condition->value);
    // In SQL NULL = '' is not true, so an empty value asks for both. Its parameter is still
    // pushed, for the "?" in the second half.
    if ((op == "=" || op == "==") && node.condition->value.empty()) {
      out += "(" + column + " IS NULL OR " + column + " = ?)";
    } else {
      out += column + " " + (op == "==" ? "=" : op) + " ?";
    }
    return;
  }
  // A flat a OR b AND c stays one group, so within these parentheses SQL's own precedence reads it
  // as a OR (b AND c).
  out += "(";
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    if (i > 0) out += Upper(node.joins[i - 1]) == "OR" ? " OR " : " AND ";
    WriteSql(node.children[i], is_column, values, out);
  }
  out += ")";
}

void CollectKeys(const RecordFilter::Node& node, std::set<std::string>& keys) {
  if (node.condition) keys.insert(StripBrackets(node.condition->key));
  for (const auto& child : node.children) CollectKeys(child, keys);
}

}  // namespace

int KeywordCode(std::string_view key) {
  const std::string upper = Upper(key);
  for (const Keyword& keyword : kKeywords)
    if (upper == keyword.text) return keyword.code;
  return 0;
}

std::optional<RecordFilter> RecordFilter::Parse(std::string_view text) {
  if (text.size() > kMaxTextLength) return std::nullopt;
  RecordFilter filter;
  // A text without a single complete condition gives an empty filter, not nullopt.
  filter.root_ = Parser(Tokenize(text)).ParseGroup(0);
  if (!KeysAreColumns(filter.root_)) return std::nullopt;
  WriteText(filter.root_, false, filter.text_);
  return filter;
}

std::set<std::string> RecordFilter::Keys() const {
  std::set<std::string> keys;
  CollectKeys(root_, keys);
  return keys;
}

std::vector<RecordFilter::Condition> RecordFilter::Conditions() const {
  std::vector<Condition> conditions;
  std::vector<const Node*> pending{&root_};
  // Depth first, left to right.
  while (!pending.empty()) {
    const Node* node = pending.back();
    pending.pop_back();
    if (node->condition) conditions.push_back(*node->condition);
    // Pushed in reverse so that the leftmost child is popped first.
    for (auto it = node->children.rbegin(); it != node->children.rend(); ++it) pending.push_back(&*it);
  }
  return conditions;
}

std::string RecordFilter::Sql(const std::function<bool(const std::string&)>& is_column,
                              std::vector<std::string>* values) const {
  values->clear();
  if (empty()) return {};
  std::string out;
  WriteSql(root_, is_column, values, out);
  return out;
}

}  // namespace kelo::views::file_list
