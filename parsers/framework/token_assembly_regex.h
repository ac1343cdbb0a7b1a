// CTokenAssemblyRegEx: matches each line against an ordered table of regular
// expressions (Perl syntax, a search, not a whole-line match). The first row
// that matches hands its groups, the highest index first and the whole match
// last, to the vendor's OnMatch, which builds tokens through the helper.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "parsers/framework/ansi_regex_traits.h"
#include "parsers/framework/line_regex.h"
#include "parsers/framework/token_assembly.h"
#include "parsers/framework/token_helper.h"

namespace kelo::parsers {

class CTokenAssemblyRegEx : public CTokenAssemblyLine, public CTokenHelper {
 public:
  explicit CTokenAssemblyRegEx(int maxLineLength = kNoLimit, CComParser* parser = nullptr);

  // Flags 0: the default Perl syntax. False (no row) for a missing pattern
  // or one that does not compile.
  bool AddExpression(const char* pattern, int tokenId, unsigned syntaxFlags = 0);
  std::size_t GetExpressionCount() const { return rows_.size(); }

  CTokenPtr PopToken() override { return CTokenHelper::PopToken(); }
  void SetLog(kelo::parsers::CParserLog* log) override {
    CTokenAssemblyLine::SetLog(log);
    SetHelperLog(log);
  }
  CTokenPtr MatchLine(const char* text, unsigned length) override;

  // One group of the matching row: its text (empty for an empty or
  // unmatched group), the row's token id and the group's index.
  virtual void OnMatch(const char* text, int tokenId, int group) = 0;
  // The group copied out with its terminating zero, handed to OnMatch (or,
  // for an assembly made with group views, handed to OnGroupView as it is).
  void OnGroup(const char* begin, const char* end, int tokenId, int group);

 protected:
  struct GroupViews {};
  // Groups go to OnGroupView as views into the line instead of copies to
  // OnMatch; see CTokenAssemblyRegExView.
  CTokenAssemblyRegEx(GroupViews, int maxLineLength, CComParser* parser);

  // Called only for an assembly made with group views, in OnMatch's order.
  // The view is valid during the call only.
  virtual void OnGroupView(std::string_view /*text*/, int /*tokenId*/, int /*group*/) {}

 private:
  struct Row {
    kelo::parsers::AnsiRegex expression;
    int tokenId;
    // Literal text an expression anchored at the line start begins with:
    // a line that does not begin with it cannot match, unless it holds a
    // form feed, after which the anchor matches again.
    std::string prefix;
    // The same expression for the quick matcher; null when it is outside
    // what that matcher reads.
    std::shared_ptr<kelo::parsers::LineRegex> quick;
  };

  static std::string AnchoredPrefix(const char* pattern, unsigned syntaxFlags);
  static bool CannotMatch(const Row& row, const char* text, unsigned length, bool plain);
  // Runs one row; false when it does not match the line.
  bool MatchRow(const Row& row, const char* text, unsigned length, bool plain);

  // Whether the row may match a line without line separators that begins
  // with c, as CannotMatch would find from c alone.
  static bool MayBeginWith(const Row& row, char c);
  // Lays out candidates_ again for the rows there are.
  void ListCandidates();

  std::vector<Row> rows_;
  // For a line without line separators, by its first character c, the
  // rows that may match it in their order: candidates_ from
  // candidate_start_[c] up to candidate_start_[c + 1].
  std::vector<std::uint32_t> candidates_;
  std::vector<std::uint32_t> candidate_start_;
  boost::match_results<const char*> match_;
  std::vector<int> slots_;
  std::vector<char> group_;
  const bool group_views_ = false;
};

// A regex assembly whose handler takes each group as a view into the line
// (pointer and length, not zero-terminated): no copy per group, and the
// length is at hand for EmitText. OnMatch is not called.
class CTokenAssemblyRegExView : public CTokenAssemblyRegEx {
 public:
  explicit CTokenAssemblyRegExView(int maxLineLength = kNoLimit, CComParser* parser = nullptr)
      : CTokenAssemblyRegEx(GroupViews{}, maxLineLength, parser) {}

  void OnGroupView(std::string_view text, int tokenId, int group) override = 0;

 private:
  void OnMatch(const char*, int, int) final {}
};

}  // namespace kelo::parsers
