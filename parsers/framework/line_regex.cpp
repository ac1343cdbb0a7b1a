#include "parsers/framework/line_regex.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "parsers/framework/ansi_regex_traits.h"

namespace kelo::parsers {
namespace {

constexpr unsigned kUnbounded = 0xFFFFFFFFu;
constexpr unsigned kMaxCount = 1000;
// A set taken a fixed number of times up to this is checked as that many
// characters of a step, each with its own table.
constexpr unsigned kMaxFixedCount = 16;
// Well below the point where the general engine gives up on a line as too
// complex, so that an answer from here is one it would have given too.
constexpr unsigned kStepBudget = 20000;
// Past this many steps a search remembers the states (instruction, text
// position) it has left without a match: without back references a state
// that failed once fails again, so no state is tried twice and the search
// stays within instructions x positions however the expression could share
// the line among its choices. Up to a table of this many bits.
constexpr unsigned kMemoAfterSteps = 2000;
constexpr std::size_t kMaxMemoBits = std::size_t{64} << 20;

enum class Op : std::uint8_t { kSet, kSplit, kJmp, kSave, kBol, kEol, kMatch };

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return c - 'A' + 10;
}

bool IsAsciiAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

struct LineRegex::Instruction {
  Op op;
  // kSet: the set; kSplit: the preferred branch; kJmp: the target; kSave: the slot.
  int a = 0;
  // kSplit: the other branch.
  int b = 0;
  unsigned min = 1;
  unsigned max = 1;
  // kSet: giving characters back can never help, because what must come
  // next cannot be one of them (so no choice is remembered).
  bool possessive = false;
};

// A group mark of a linear expression: where the step it belongs to ended
// its run, plus the offset.
struct LineRegex::Mark {
  int slot;
  unsigned step;
  unsigned offset;
};

struct LineRegex::Step {
  // What the step looks at before its fixed characters: nothing, a count
  // of characters of one set between min and max (kept whole), the line
  // start or end; kMatch ends the expression.
  enum Kind : std::uint8_t { kFixed, kRun, kBol, kEol, kMatch } kind = kFixed;
  // kRun: where the set's table begins, and the count; a set of every
  // character takes all it may without a look.
  unsigned table = 0;
  unsigned min = 0;
  unsigned max = 0;
  bool any = false;
  // The characters that follow, one set each: their tables one after the
  // other in fixed_ from fixed on, width of them.
  unsigned fixed = 0;
  unsigned width = 0;
  // The instructions the step stands for, counted against the budget, and
  // the count of this step and all before it: an attempt that ends at a
  // step has cost its total.
  unsigned weight = 0;
  unsigned total = 0;
};

// Parses the pattern into a tree and lays the tree out as a program. Any
// construct outside the subset fails the whole compilation.
class LineRegex::Compiler {
 public:
  Compiler(const char* pattern, LineRegex& out) : p_(pattern), out_(out) {}

  bool Build() {
    Node root;
    if (!ParseAlternation(root, 0) || *p_ != '\0') return false;
    Emit(root);
    out_.program_.push_back({Op::kMatch});
    out_.anchored_ = out_.program_.front().op == Op::kBol;
    MarkPossessive();
    ComputeFirst();
    for (const ByteSet& set : out_.sets_) {
      std::array<std::uint8_t, 256> table{};
      for (unsigned i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>((set[i >> 6] >> (i & 63)) & 1);
      out_.tables_.push_back(table);
    }
    BuildLinear();
    return true;
  }

 private:
  struct Node {
    enum Kind { kSeq, kAlt, kGroup, kSet, kBol, kEol } kind = kSeq;
    std::vector<Node> children;
    int capture = -1;
    int set = 0;
    unsigned min = 1;
    unsigned max = 1;
  };

  bool ParseAlternation(Node& out, int depth) {
    if (depth > 32) return false;
    Node alt;
    alt.kind = Node::kAlt;
    for (;;) {
      Node seq;
      if (!ParseSequence(seq, depth)) return false;
      alt.children.push_back(std::move(seq));
      if (*p_ != '|') break;
      ++p_;
    }
    out = alt.children.size() == 1 ? std::move(alt.children.front()) : std::move(alt);
    return true;
  }

  bool ParseSequence(Node& seq, int depth) {
    seq.kind = Node::kSeq;
    while (*p_ != '\0' && *p_ != '|' && *p_ != ')') {
      Node atom;
      if (!ParseAtom(atom, depth)) return false;
      seq.children.push_back(std::move(atom));
    }
    return true;
  }

  bool ParseAtom(Node& atom, int depth) {
    unsigned char c = static_cast<unsigned char>(*p_);
    switch (c) {
      case '(':
        if (!ParseGroup(atom, depth)) return false;
        // An optional group is one more choice ("?" or "{0,1}"), "{1,1}" is
        // the group itself; repeated groups stay with the general engine.
        if (*p_ == '?') {
          ++p_;
          atom.min = 0;
        } else if (*p_ == '{') {
          const char* p = p_;
          unsigned low = 0;
          unsigned high = 0;
          if (!ParseRange(p, low, high) || high != 1) return false;
          p_ = p;
          atom.min = low;
        }
        return !IsQuantifier(*p_) && *p_ != '+';
      case '^':
      case '$':
        ++p_;
        atom.kind = c == '^' ? Node::kBol : Node::kEol;
        return !IsQuantifier(*p_);
      case '.': {
        ++p_;
        ByteSet all;
        all.fill(~0ull);
        atom.set = AddSet(all);
        break;
      }
      case '[':
        if (!ParseBracket(atom)) return false;
        break;
      case '\\':
        if (!ParseEscape(atom)) return false;
        break;
      case '*': case '+': case '?': case '{': case '}': case ']':
        return false;
      default:
        ++p_;
        atom.set = AddSet(Single(c));
        break;
    }
    atom.kind = Node::kSet;
    return ParseQuantifier(atom);
  }

  bool ParseGroup(Node& atom, int depth) {
    ++p_;
    atom.kind = Node::kGroup;
    if (*p_ == '?') {
      if (p_[1] != ':') return false;
      p_ += 2;
    } else {
      atom.capture = static_cast<int>(out_.groups_++);
    }
    Node inner;
    if (!ParseAlternation(inner, depth + 1) || *p_ != ')') return false;
    ++p_;
    atom.children.push_back(std::move(inner));
    return true;
  }

  static bool IsQuantifier(char c) { return c == '*' || c == '+' || c == '?' || c == '{'; }

  bool ParseQuantifier(Node& atom) {
    switch (*p_) {
      case '*': atom.min = 0; atom.max = kUnbounded; ++p_; break;
      case '+': atom.min = 1; atom.max = kUnbounded; ++p_; break;
      case '?': atom.min = 0; atom.max = 1; ++p_; break;
      case '{': {
        const char* p = p_;
        if (!ParseRange(p, atom.min, atom.max)) return false;
        p_ = p;
        break;
      }
      default:
        return true;
    }
    // Lazy, possessive and doubled quantifiers stay with the general engine.
    return !IsQuantifier(*p_) && *p_ != '+';
  }

  // A count "{n}", "{n,}" or "{n,m}" at p, which it passes; blanks may
  // stand around the numbers and the comma.
  static bool ParseRange(const char*& p, unsigned& low, unsigned& high) {
    const char* at = SkipBlanks(p + 1);
    if (!ParseCount(at, low)) return false;
    at = SkipBlanks(at);
    high = low;
    if (*at == ',') {
      at = SkipBlanks(at + 1);
      high = kUnbounded;
      if (*at != '}' && !ParseCount(at, high)) return false;
      at = SkipBlanks(at);
    }
    if (*at != '}' || high < low) return false;
    p = at + 1;
    return true;
  }

  // Past the characters the general engine reads as blanks.
  static const char* SkipBlanks(const char* p) {
    AnsiRegexTraits traits;
    static const char kSpace = 's';
    auto mask = traits.lookup_classname(&kSpace, &kSpace + 1);
    while (*p != '\0' && traits.isctype(*p, mask)) ++p;
    return p;
  }

  static bool ParseCount(const char*& p, unsigned& value) {
    if (*p < '0' || *p > '9') return false;
    value = 0;
    while (*p >= '0' && *p <= '9') {
      value = value * 10 + static_cast<unsigned>(*p - '0');
      if (value > kMaxCount) return false;
      ++p;
    }
    return true;
  }

  // A class escape (\d \s \w and their negations) into set; false otherwise.
  bool ClassEscape(char letter, ByteSet& set) const {
    char lower = static_cast<char>(letter | 0x20);
    if (lower != 'd' && lower != 's' && lower != 'w') return false;
    AnsiRegexTraits traits;
    auto mask = traits.lookup_classname(&lower, &lower + 1);
    bool negate = letter != lower;
    for (int i = 0; i < 256; ++i) {
      if (traits.isctype(static_cast<char>(i), mask) != negate) Add(set, static_cast<unsigned char>(i));
    }
    return true;
  }

  // A character escape at p_ (after the backslash): \t \n \r \f, \xHH or an
  // escaped punctuation character.
  bool CharEscape(unsigned char& out) {
    unsigned char c = static_cast<unsigned char>(*p_);
    switch (c) {
      case 't': out = '\t'; ++p_; return true;
      case 'n': out = '\n'; ++p_; return true;
      case 'r': out = '\r'; ++p_; return true;
      case 'f': out = '\f'; ++p_; return true;
      case 'x':
        if (!IsHex(p_[1]) || !IsHex(p_[2])) return false;
        out = static_cast<unsigned char>(HexValue(p_[1]) * 16 + HexValue(p_[2]));
        p_ += 3;
        return true;
      default:
        if (c == 0 || c >= 0x80 || IsAsciiAlnum(c)) return false;
        out = c;
        ++p_;
        return true;
    }
  }

  bool ParseEscape(Node& atom) {
    ++p_;
    ByteSet set{};
    if (ClassEscape(*p_, set)) {
      ++p_;
      atom.set = AddSet(set);
      return true;
    }
    unsigned char c = 0;
    if (!CharEscape(c)) return false;
    atom.set = AddSet(Single(c));
    return true;
  }

  bool ParseBracket(Node& atom) {
    ++p_;
    bool negate = *p_ == '^';
    if (negate) ++p_;
    if (*p_ == ']') return false;
    ByteSet set{};
    const char* open = p_;
    while (*p_ != ']') {
      // A dash other than at either end, outside a range, is left to the
      // general engine.
      if (*p_ == '-' && p_ != open && p_[1] != ']') return false;
      unsigned char low = 0;
      bool isClass = false;
      if (!ParseSetChar(set, low, isClass)) return false;
      if (!isClass && *p_ == '-' && p_[1] != ']' && p_[1] != '\0') {
        ++p_;
        unsigned char high = 0;
        if (!ParseSetChar(set, high, isClass) || isClass) return false;
        if (low >= 0x80 || high >= 0x80 || high < low) return false;
        for (unsigned i = low; i <= high; ++i) Add(set, static_cast<unsigned char>(i));
      }
    }
    ++p_;
    if (negate) {
      for (auto& word : set) word = ~word;
    }
    atom.set = AddSet(set);
    return true;
  }

  // One member of a bracket: a class goes straight into set (a range may
  // not follow it), a character is answered in c and added.
  bool ParseSetChar(ByteSet& set, unsigned char& c, bool& isClass) {
    isClass = false;
    unsigned char first = static_cast<unsigned char>(*p_);
    if (first == '\0' || first == '[') return false;
    if (first != '\\') {
      c = first;
      ++p_;
      Add(set, c);
      return true;
    }
    ++p_;
    if (ClassEscape(*p_, set)) {
      ++p_;
      isClass = true;
      // A class cannot open a range.
      return !(*p_ == '-' && p_[1] != ']');
    }
    if (!CharEscape(c)) return false;
    Add(set, c);
    return true;
  }

  static ByteSet Single(unsigned char c) {
    ByteSet set{};
    Add(set, c);
    return set;
  }
  static void Add(ByteSet& set, unsigned char c) { set[c >> 6] |= 1ull << (c & 63); }

  int AddSet(const ByteSet& set) {
    out_.sets_.push_back(set);
    return static_cast<int>(out_.sets_.size() - 1);
  }

  void Emit(const Node& node) {
    auto& program = out_.program_;
    switch (node.kind) {
      case Node::kSeq:
        for (const Node& child : node.children) Emit(child);
        break;
      case Node::kAlt: {
        std::vector<std::size_t> jumps;
        for (std::size_t i = 0; i < node.children.size(); ++i) {
          bool last = i + 1 == node.children.size();
          std::size_t split = program.size();
          if (!last) program.push_back({Op::kSplit, static_cast<int>(split + 1)});
          Emit(node.children[i]);
          if (!last) {
            jumps.push_back(program.size());
            program.push_back({Op::kJmp});
            program[split].b = static_cast<int>(program.size());
          }
        }
        for (std::size_t jump : jumps) program[jump].a = static_cast<int>(program.size());
        break;
      }
      case Node::kGroup: {
        std::size_t split = program.size();
        if (node.min == 0) program.push_back({Op::kSplit, static_cast<int>(split + 1)});
        if (node.capture >= 0) program.push_back({Op::kSave, node.capture * 2});
        Emit(node.children.front());
        if (node.capture >= 0) program.push_back({Op::kSave, node.capture * 2 + 1});
        if (node.min == 0) program[split].b = static_cast<int>(program.size());
        break;
      }
      case Node::kSet:
        program.push_back({Op::kSet, node.set, 0, node.min, node.max});
        break;
      case Node::kBol:
        program.push_back({Op::kBol});
        break;
      case Node::kEol:
        program.push_back({Op::kEol});
        break;
    }
  }

  // A repetition keeps all it took when what may follow it (past group
  // marks and optional sets, up to the first required set, the line end or
  // the end of the expression) can never begin with one of its characters:
  // giving characters back could then never let the rest match.
  void MarkPossessive() {
    auto& program = out_.program_;
    for (std::size_t pc = 0; pc < program.size(); ++pc) {
      Instruction& in = program[pc];
      if (in.op != Op::kSet || in.min == in.max) continue;
      ByteSet follow{};
      bool known = false;
      for (std::size_t next = pc + 1; next < program.size(); ++next) {
        const Instruction& after = program[next];
        if (after.op == Op::kSave) continue;
        if (after.op == Op::kEol || after.op == Op::kMatch) {
          known = true;
          break;
        }
        if (after.op != Op::kSet) break;
        const ByteSet& set = out_.sets_[after.a];
        for (int w = 0; w < 4; ++w) follow[w] |= set[w];
        if (after.min != 0) {
          known = true;
          break;
        }
      }
      const ByteSet& own = out_.sets_[in.a];
      in.possessive = known && ((own[0] & follow[0]) | (own[1] & follow[1]) | (own[2] & follow[2]) |
                                (own[3] & follow[3])) == 0;
    }
  }

  // An expression without choices (no alternation, no optional group, every
  // repetition keeping all it took) matches in one pass: laid out again as
  // steps, each a run or an assertion followed by the characters of fixed
  // count up to the next one, with the group marks between them at their
  // offsets.
  void BuildLinear() {
    const auto& program = out_.program_;
    for (const Instruction& in : program) {
      if (in.op == Op::kSplit || in.op == Op::kJmp) return;
      if (in.op == Op::kSet && in.min != in.max && !in.possessive) return;
    }
    std::vector<Step> steps;
    std::vector<Mark> marks;
    std::vector<std::uint8_t> fixed;
    auto open = [&](Step::Kind kind) {
      Step step;
      step.kind = kind;
      step.fixed = static_cast<unsigned>(fixed.size());
      steps.push_back(step);
    };
    for (const Instruction& in : program) {
      // Marks and fixed characters extend the last step; they come before
      // anything else only as the end of an empty run.
      // A long fixed count is read as a run that must take all of it, so
      // that the tables stay small.
      bool extends = in.op == Op::kSave || (in.op == Op::kSet && in.min == in.max && in.min <= kMaxFixedCount);
      if (extends && steps.empty()) open(Step::kFixed);
      if (!extends) {
        switch (in.op) {
          case Op::kSet: open(Step::kRun); break;
          case Op::kBol: open(Step::kBol); break;
          case Op::kEol: open(Step::kEol); break;
          default: open(Step::kMatch); break;
        }
      }
      Step& step = steps.back();
      ++step.weight;
      if (in.op == Op::kSave) {
        marks.push_back({in.a, static_cast<unsigned>(steps.size() - 1), step.width});
      } else if (in.op == Op::kSet && extends) {
        const auto& table = out_.tables_[in.a];
        for (unsigned k = 0; k < in.min; ++k) fixed.insert(fixed.end(), table.begin(), table.end());
        step.width += in.min;
      } else if (in.op == Op::kSet) {
        step.table = static_cast<unsigned>(in.a) * 256;
        step.min = in.min;
        step.max = in.max;
        const ByteSet& set = out_.sets_[in.a];
        step.any = (set[0] & set[1] & set[2] & set[3]) == ~std::uint64_t{0};
      }
    }
    unsigned total = 0;
    for (Step& step : steps) {
      total += step.weight;
      step.total = total;
    }
    out_.ends_.resize(steps.size());
    out_.steps_ = std::move(steps);
    // Each group sets both its marks exactly once: in the order of their
    // slots they fill slots 2 on, one after the other.
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.slot < b.slot; });
    out_.marks_ = std::move(marks);
    out_.fixed_ = std::move(fixed);
    out_.linear_ = true;
  }

  void ComputeFirst() {
    std::vector<bool> seen(out_.program_.size(), false);
    bool all = false;
    VisitFirst(0, seen, all);
    if (all) out_.first_.fill(~0ull);
    int count = 0;
    for (std::uint64_t word : out_.first_) count += __builtin_popcountll(word);
    if (count == 1) {
      for (unsigned w = 0; w < 4; ++w) {
        if (out_.first_[w] != 0) out_.first_byte_ = static_cast<int>(w * 64 + __builtin_ctzll(out_.first_[w]));
      }
    }
  }

  void VisitFirst(std::size_t pc, std::vector<bool>& seen, bool& all) {
    while (!seen[pc]) {
      seen[pc] = true;
      const Instruction& in = out_.program_[pc];
      switch (in.op) {
        case Op::kSet:
          for (int w = 0; w < 4; ++w) out_.first_[w] |= out_.sets_[in.a][w];
          if (in.min != 0) return;
          ++pc;
          break;
        case Op::kSplit:
          VisitFirst(in.a, seen, all);
          pc = in.b;
          break;
        case Op::kJmp:
          pc = in.a;
          break;
        case Op::kSave:
        case Op::kBol:
          ++pc;
          break;
        case Op::kEol:
        case Op::kMatch:
          all = true;
          return;
      }
    }
  }

  const char* p_;
  LineRegex& out_;
};

std::unique_ptr<LineRegex> LineRegex::Compile(const char* pattern) {
  if (pattern == nullptr) return nullptr;
  auto regex = std::make_unique<LineRegex>(kelo::PassKey<LineRegex>());
  if (!Compiler(pattern, *regex).Build()) return nullptr;
  return regex;
}

LineRegex::Result LineRegex::Search(const char* text, unsigned length, std::vector<int>& slots) const {
  // Every attempt starts from clean slots itself.
  if (slots.size() != groups_ * 2) slots.assign(groups_ * 2, -1);
  unsigned steps = 0;
  unsigned budget = kStepBudget;
  Memo memo;
  auto attempt = [&](unsigned start) {
    if (!linear_) return Run(text, length, start, slots, steps, budget, memo);
    // The budget is looked at per step only when this attempt could pass it.
    return steps + steps_.back().total <= kStepBudget ? RunSteps<false>(text, length, start, slots, steps)
                                                       : RunSteps<true>(text, length, start, slots, steps);
  };
  if (anchored_) {
    if (!MayBeginAt(text, length, 0) || !attempt(0)) return steps > budget ? Result::kUndecided : Result::kNoMatch;
    return Result::kMatch;
  }
  for (unsigned start = NextStart(text, length, 0); start <= length; start = NextStart(text, length, start + 1)) {
    if (attempt(start)) return Result::kMatch;
    if (steps > budget) return Result::kUndecided;
  }
  return Result::kNoMatch;
}

unsigned LineRegex::NextStart(const char* text, unsigned length, unsigned start) const {
  if (first_byte_ >= 0) {
    // Only one byte can begin a match (so never the line's end).
    if (start >= length) return length + 1;
    const void* found = std::memchr(text + start, first_byte_, length - start);
    return found != nullptr ? static_cast<unsigned>(static_cast<const char*>(found) - text) : length + 1;
  }
  for (; start <= length; ++start) {
    if (MayBeginAt(text, length, start)) return start;
  }
  return length + 1;
}

// What to try when the current path fails.
struct LineRegex::Frame {
  enum Kind : std::uint8_t { kRetry, kRestore, kRepeat } kind;
  // kRetry / kRepeat: the program position; kRestore: the slot.
  int pc;
  // kRetry: the text position; kRestore: the old slot value; kRepeat: where
  // the repetition began.
  int pos;
  // kRepeat: how many characters the next attempt takes.
  unsigned count;
};

LineRegex::LineRegex(kelo::PassKey<LineRegex>) {}
LineRegex::~LineRegex() = default;

template <bool kCounted>
bool LineRegex::RunSteps(const char* text, unsigned length, unsigned start, std::vector<int>& slots,
                         unsigned& steps) const {
  const auto* at = reinterpret_cast<const unsigned char*>(text);
  const std::uint8_t* tables = tables_.empty() ? nullptr : tables_.front().data();
  const std::uint8_t* fixed = fixed_.data();
  // Where each step's run ended: the group marks are only worked out from
  // them for the attempt that matches, which sets every one of them.
  unsigned* ends = ends_.data();
  const unsigned char* pos = at + start;
  const unsigned char* const last = at + length;
  const Step* step = steps_.data();
  for (unsigned* end = ends;; ++step, ++end) {
    if (kCounted && steps + step->total > kStepBudget) break;
    // Runs come first: most steps begin with one.
    if (step->kind == Step::kRun) {
      const std::uint8_t* table = tables + step->table;
      auto rest = static_cast<std::size_t>(last - pos);
      const unsigned char* stop = pos + (step->max < rest ? step->max : rest);
      const unsigned char* run = step->any ? stop : pos;
      while (run != stop && table[*run] != 0) ++run;
      if (static_cast<std::size_t>(run - pos) < step->min) goto failed;
      pos = run;
    } else if (step->kind == Step::kBol) {
      if (pos != at) goto failed;
    } else if (step->kind == Step::kEol) {
      if (pos != last) goto failed;
    } else if (step->kind == Step::kMatch) {
      int* slot = slots.data();
      int* out = slot + 2;
      for (const Mark& mark : marks_) *out++ = static_cast<int>(ends[mark.step] + mark.offset);
      slot[0] = static_cast<int>(start);
      slot[1] = static_cast<int>(pos - at);
      steps += step->total;
      return true;
    }
    *end = static_cast<unsigned>(pos - at);
    unsigned width = step->width;
    if (static_cast<std::size_t>(last - pos) < width) goto failed;
    // Four characters at a time with no exit to predict between them, so
    // that a line that fails early is not read to the step's end.
    const std::uint8_t* sets = fixed + step->fixed;
    unsigned k = 0;
    for (; k + 4 <= width; k += 4, sets += 4 * 256) {
      if ((sets[pos[k]] & sets[256 + pos[k + 1]] & sets[512 + pos[k + 2]] & sets[768 + pos[k + 3]]) == 0) {
        goto failed;
      }
    }
    for (; k < width; ++k, sets += 256) {
      if (sets[pos[k]] == 0) goto failed;
    }
    pos += width;
  }
failed:
  steps += step->total;
  return false;
}

bool LineRegex::Run(const char* text, unsigned length, unsigned start, std::vector<int>& slots, unsigned& steps,
                    unsigned& budget, Memo& memo) const {
  std::vector<Frame>& stack = stack_;
  stack.clear();
  std::fill(slots.begin(), slots.end(), -1);
  std::size_t pc = 0;
  unsigned pos = start;
  const std::size_t columns = std::size_t{length} + 1;
  for (;;) {
    if (++steps > budget) return false;
    if (steps == kMemoAfterSteps && memo.empty() && program_.size() * columns <= kMaxMemoBits) {
      memo.assign((program_.size() * columns + 63) / 64, 0);
      // Each state runs at most once more, and each failed one is refused
      // once per choice that leads to it.
      std::size_t bound = std::size_t{kStepBudget} + 4 * program_.size() * columns;
      budget = bound < 0xFFFFFFFFu ? static_cast<unsigned>(bound) : 0xFFFFFFFFu;
    }
    const Instruction& in = program_[pc];
    bool ok = true;
    if (!memo.empty()) {
      std::size_t state = pc * columns + pos;
      std::uint64_t bit = std::uint64_t{1} << (state & 63);
      if ((memo[state >> 6] & bit) != 0) {
        ok = false;
      } else {
        memo[state >> 6] |= bit;
      }
    }
    if (ok) switch (in.op) {
      case Op::kSet: {
        const std::uint8_t* table = tables_[in.a].data();
        unsigned run = 0;
        unsigned limit = in.max < length - pos ? in.max : length - pos;
        while (run < limit && table[static_cast<unsigned char>(text[pos + run])] != 0) ++run;
        if (run < in.min) {
          ok = false;
          break;
        }
        if (run > in.min && !in.possessive) stack.push_back({Frame::kRepeat, static_cast<int>(pc), static_cast<int>(pos), run - 1});
        pos += run;
        ++pc;
        break;
      }
      case Op::kSplit:
        stack.push_back({Frame::kRetry, in.b, static_cast<int>(pos), 0});
        pc = static_cast<std::size_t>(in.a);
        break;
      case Op::kJmp:
        pc = static_cast<std::size_t>(in.a);
        break;
      case Op::kSave:
        // Without a choice to go back to, a failure ends this attempt and
        // the next one starts from clean slots anyway.
        if (!stack.empty()) stack.push_back({Frame::kRestore, in.a, slots[in.a], 0});
        slots[in.a] = static_cast<int>(pos);
        ++pc;
        break;
      case Op::kBol:
        ok = pos == 0;
        ++pc;
        break;
      case Op::kEol:
        ok = pos == length;
        ++pc;
        break;
      case Op::kMatch:
        slots[0] = static_cast<int>(start);
        slots[1] = static_cast<int>(pos);
        return true;
    }
    if (ok) continue;
    // Back to the latest choice.
    for (;;) {
      if (stack.empty()) return false;
      Frame frame = stack.back();
      stack.pop_back();
      if (frame.kind == Frame::kRestore) {
        slots[frame.pc] = frame.pos;
        continue;
      }
      if (frame.kind == Frame::kRetry) {
        pc = static_cast<std::size_t>(frame.pc);
        pos = static_cast<unsigned>(frame.pos);
        break;
      }
      const Instruction& repeat = program_[frame.pc];
      if (!memo.empty()) {
        // Shorter takes that lead to a state known to fail are passed over
        // without a step: each costs one look at the table.
        std::size_t next = static_cast<std::size_t>(frame.pc) + 1;
        while (frame.count >= repeat.min) {
          std::size_t state = next * columns + static_cast<std::size_t>(frame.pos) + frame.count;
          if ((memo[state >> 6] & (std::uint64_t{1} << (state & 63))) == 0) break;
          if (frame.count == repeat.min) {
            frame.count = kUnbounded;
            break;
          }
          --frame.count;
        }
        if (frame.count == kUnbounded) continue;
      }
      if (frame.count > repeat.min) stack.push_back({Frame::kRepeat, frame.pc, frame.pos, frame.count - 1});
      pc = static_cast<std::size_t>(frame.pc) + 1;
      pos = static_cast<unsigned>(frame.pos) + frame.count;
      break;
    }
  }
}

}  // namespace kelo::parsers
