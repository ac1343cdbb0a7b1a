/*
 * Turns a registry tree into text lines and back. FormatHive walks the tree depth first, giving
 * each key a line with its full path, then its values, then its subkeys; ParseHive relies on that
 * order, since a value line belongs to the last key line before it. A header and an end line
 * reveal a foreign or cut file, and one malformed line refuses the whole text, so no partial tree
 * comes out. Data that fits its type is written readably, other data as hex bytes, so both forms
 * restore the same bytes.
 */
#include "platform/registry/hive_format.h"

#include <cstdio>
#include <cstring>

#include "platform/registry/registry.h"
#include "platform/text/code_page.h"

namespace kelo::registry {
namespace {

constexpr std::string_view kHeader = "kelo-registry 1";
constexpr std::string_view kEnd = "end";

// A high surrogate followed by a low one forms one character above U+FFFF; either alone has no
// UTF-8 form.
bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendQuoted(std::string& out, std::u16string_view text) {
  out.push_back('"');
  // Runs of printable text go out as UTF-8; escapes keep control characters
  // and lone surrogates exact.
  std::size_t run = 0;
  auto flush = [&](std::size_t to) {
    if (to > run) out += kelo::text::Utf16ToUtf8(text.substr(run, to - run));
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    const char* escape = nullptr;
    switch (c) {
      case u'\\': escape = "\\\\"; break;
      case u'"': escape = "\\\""; break;
      case u'\n': escape = "\\n"; break;
      case u'\r': escape = "\\r"; break;
      case u'\t': escape = "\\t"; break;
      case u'\0': escape = "\\0"; break;
      default: break;
    }
    // A whole pair stays in the run; stepping over its low half keeps that from being taken for a
    // lone surrogate.
    if (!escape && IsHigh(c) && i + 1 < text.size() && IsLow(text[i + 1])) {
      ++i;
      continue;
    }
    char buffer[8];
    if (!escape && (c < 0x20 || c == 0x7F || IsHigh(c) || IsLow(c))) {
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
      escape = buffer;
    }
    if (!escape) continue;
    // Writes the pending run before the escape, then starts the next one behind the character. For
    // a, tab, b: flush(1) writes a, the escape follows, run becomes 2, and the last flush writes
    // b.
    flush(i);
    out += escape;
    run = i + 1;
  }
  flush(text.size());
  out.push_back('"');
}

void AppendHex(std::string& out, const BYTE* data, std::size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 0xF]);
  }
}

const char* TextTypeName(DWORD type) {
  switch (type) {
    case REG_SZ: return "sz";
    case REG_EXPAND_SZ: return "expand_sz";
    case REG_MULTI_SZ: return "multi_sz";
    default: return nullptr;
  }
}

void AppendValue(std::string& out, const RegistryValue& value) {
  out += "value ";
  AppendQuoted(out, value.name);
  out.push_back(' ');
  const auto& d = value.data;
  const char* textType = TextTypeName(value.type);
  // Text form needs whole UTF-16 units and a closing NUL, which is dropped here and put back by
  // ParseValue. A multi_sz of a, NUL, b, NUL, NUL is thus written as "a\0b\0". Text without the
  // closing NUL goes out as hex, so that none is added on reading.
  bool terminated = d.size() >= 2 && d.size() % 2 == 0 && d[d.size() - 1] == 0 && d[d.size() - 2] == 0;
  if (textType && terminated) {
    std::u16string units(d.size() / 2 - 1, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
      units[i] = static_cast<char16_t>(d[2 * i] | (d[2 * i + 1] << 8));
    out += textType;
    out.push_back(' ');
    AppendQuoted(out, units);
  } else if ((value.type == REG_DWORD && d.size() == 4) || (value.type == REG_QWORD && d.size() == 8)) {
    out += value.type == REG_DWORD ? "dword " : "qword ";
    // The data is little-endian, so it is walked backwards: the bytes e2 04 00 00 give "dword
    // 000004e2", which is 1250.
    for (std::size_t i = d.size(); i-- > 0;) AppendHex(out, &d[i], 1);  // most significant first
  } else {
    // Keeps the type number beside the raw bytes: type 3 with 0a ff becomes "hex(3):0aff", and
    // empty data leaves nothing after the colon.
    out += "hex(" + std::to_string(value.type) + "):";
    AppendHex(out, d.data(), d.size());
  }
  out.push_back('\n');
}

// `path` holds the names from below the root down to this key; the root's is empty, which gives a
// bare "key" line. The values must come before the subkeys, or the parser would add them to the
// last subkey. Names come from the keys themselves and not from the folded map keys, so their
// spelling is kept.
void AppendKey(std::string& out, const RegistryKey& key, std::vector<const std::u16string*>& path) {
  out += "key";
  for (const std::u16string* part : path) {
    out.push_back(' ');
    AppendQuoted(out, *part);
  }
  out.push_back('\n');
  for (const auto& [folded, value] : key.values) AppendValue(out, value);
  for (const auto& [folded, child] : key.subkeys) {
    path.push_back(&child->name);
    AppendKey(out, *child, path);
    path.pop_back();
  }
}

// Reads one line's tokens, failing on anything out of place.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : s_(line) {}

  bool AtEnd() const { return pos_ == s_.size(); }

  bool Space() {
    if (pos_ >= s_.size() || s_[pos_] != ' ') return false;
    ++pos_;
    return true;
  }

  // May be empty, at a space or at the line's end; the callers' comparisons and size checks then
  // refuse it.
  std::string_view Word() {
    std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ' ') ++pos_;
    return s_.substr(start, pos_ - start);
  }

  // Reads from the opening to the closing quote and leaves pos_ behind it. A missing quote, an
  // unknown escape or malformed UTF-8 gives nullopt with pos_ somewhere inside the text, so the
  // caller must give up the line.
  std::optional<std::u16string> Quoted() {
    if (pos_ >= s_.size() || s_[pos_] != '"') return std::nullopt;
    ++pos_;
    std::u16string out;
    while (pos_ < s_.size()) {
      auto c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c == '\\') {
        if (!Escape(out)) return std::nullopt;
      } else if (!Utf8(out)) {
        return std::nullopt;
      }
    }
    return std::nullopt;
  }

 private:
  // Starts with pos_ on the backslash and ends behind the sequence.
  bool Escape(std::u16string& out) {
    if (++pos_ >= s_.size()) return false;
    char e = s_[pos_++];
    switch (e) {
      case '\\': out.push_back(u'\\'); return true;
      case '"': out.push_back(u'"'); return true;
      case 'n': out.push_back(u'\n'); return true;
      case 'r': out.push_back(u'\r'); return true;
      case 't': out.push_back(u'\t'); return true;
      case '0': out.push_back(u'\0'); return true;
      case 'u': break;
      default: return false;
    }
    if (pos_ + 4 > s_.size()) return false;
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      int d = HexDigit(s_[pos_++]);
      if (d < 0) return false;
      v = v * 16 + static_cast<unsigned>(d);
    }
    // Takes any unit, surrogates included; this is how lone ones return, as Utf8 refuses them.
    out.push_back(static_cast<char16_t>(v));
    return true;
  }

  bool Utf8(std::u16string& out) {
    auto b = static_cast<unsigned char>(s_[pos_]);
    if (b < 0x20) return false;
    // The lead byte tells how many bytes follow; -1 marks a byte that cannot begin a character.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || pos_ + static_cast<std::size_t>(extra) >= s_.size() + (extra == 0 ? 1 : 0)) return false;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes. E2 82 AC starts with 2, becomes 0x82 and then 0x20AC.
    char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s_[pos_ + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Refuses a character spelled longer than needed (C0 80 decodes to 0, below 0x80), surrogates,
    // and values beyond Unicode's range.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    pos_ += static_cast<std::size_t>(extra) + 1;
    if (cp < 0x10000) {
      out.push_back(static_cast<char16_t>(cp));
    } else {
      // Splits the 20 bits above 0x10000 into two halves: U+1F600 leaves 0xF600, giving D83D and
      // DE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
    return true;
  }

 public:
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

// An odd number of digits is refused; no digits at all give an empty vector, which is valid data
// for the hex form.
std::optional<std::vector<BYTE>> ParseHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::vector<BYTE> out(hex.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    int hi = LineReader::HexDigit(hex[2 * i]), lo = LineReader::HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<BYTE>(hi * 16 + lo);
  }
  return out;
}

// Expects the line just behind "value ". The word after the name selects how the data is read, and
// each branch rebuilds the bytes AppendValue started from.
std::optional<RegistryValue> ParseValue(LineReader& line) {
  RegistryValue value;
  auto name = line.Quoted();
  if (!name || !line.Space()) return std::nullopt;
  value.name = *name;
  std::string_view kind = line.Word();
  if (kind == "sz" || kind == "expand_sz" || kind == "multi_sz") {
    value.type = kind == "sz" ? REG_SZ : kind == "expand_sz" ? REG_EXPAND_SZ : REG_MULTI_SZ;
    if (!line.Space()) return std::nullopt;
    auto text = line.Quoted();
    if (!text) return std::nullopt;
    text->push_back(u'\0');
    for (char16_t c : *text) {
      value.data.push_back(static_cast<BYTE>(c & 0xFF));
      value.data.push_back(static_cast<BYTE>(c >> 8));
    }
  } else if (kind == "dword" || kind == "qword") {
    value.type = kind == "dword" ? REG_DWORD : REG_QWORD;
    if (!line.Space()) return std::nullopt;
    auto bytes = ParseHex(line.Word());
    if (!bytes || bytes->size() != (value.type == REG_DWORD ? 4u : 8u)) return std::nullopt;
    // Reversed back to little-endian, the order in which the value is stored.
    value.data.assign(bytes->rbegin(), bytes->rend());
  } else if (kind.substr(0, 4) == "hex(") {
    std::size_t close = kind.find("):");
    // The type needs one to ten digits, as many as 4294967295 has: `close` at 4 means none, above
    // 14 more than ten.
    if (close == std::string_view::npos || close == 4 || close > 14) return std::nullopt;
    DWORD type = 0;
    for (char c : kind.substr(4, close - 4)) {
      if (c < '0' || c > '9') return std::nullopt;
      // Computed in 64 bits so that a type above 0xFFFFFFFF is noticed before it is narrowed.
      std::uint64_t next = std::uint64_t{type} * 10 + static_cast<unsigned>(c - '0');
      if (next > 0xFFFFFFFFu) return std::nullopt;
      type = static_cast<DWORD>(next);
    }
    auto bytes = ParseHex(kind.substr(close + 2));
    if (!bytes) return std::nullopt;
    value.type = type;
    value.data = std::move(*bytes);
  } else {
    return std::nullopt;
  }
  // Trailing characters refuse the line, and so does data or a name above the registry's limits.
  if (!line.AtEnd() || value.data.size() > kRegMaxValueDataSize || value.name.size() > kRegMaxValueNameLength)
    return std::nullopt;
  return value;
}

}  // namespace

std::string FormatHive(const RegistryKey& root) {
  std::string out(kHeader);
  out.push_back('\n');
  std::vector<const std::u16string*> path;
  AppendKey(out, root, path);
  out += kEnd;
  out.push_back('\n');
  return out;
}

// Takes the text line by line, with `current` as the key that receives values; it is null until
// the first key line, so a value before that is refused.
std::optional<RegistryKey> ParseHive(std::string_view text) {
  RegistryKey root;
  RegistryKey* current = nullptr;
  bool first = true, ended = false;
  while (!text.empty()) {
    std::size_t eol = text.find('\n');
    if (eol == std::string_view::npos) return std::nullopt;  // cut short
    std::string_view lineText = text.substr(0, eol);
    text.remove_prefix(eol + 1);
    // Nothing may follow the end line, not even an empty line.
    if (ended) return std::nullopt;
    if (first) {
      if (lineText != kHeader) return std::nullopt;
      first = false;
      continue;
    }
    if (lineText == kEnd) {
      ended = true;
      continue;
    }
    LineReader line(lineText);
    std::string_view word = line.Word();
    if (word == "key") {
      RegistryKey* key = &root;
      bool created = true;
      std::size_t depth = 0;
      while (!line.AtEnd()) {
        auto part = line.Space() ? line.Quoted() : std::nullopt;
        // A backslash separates the parts of a registry path, so a single name may not contain
        // one.
        if (!part || part->empty() || part->size() > kRegMaxKeyNameLength ||
            part->find(u'\\') != std::u16string::npos)
          return std::nullopt;
        key = &key->Child(*part, &created);
        ++depth;
      }
      // Each key appears once, after its parent.
      if (depth > 0 && !created) return std::nullopt;
      // A bare "key" stands for the root and is accepted just as the first key line.
      if (depth == 0 && current) return std::nullopt;
      current = key;
    } else if (word == "value") {
      if (!current || !line.Space()) return std::nullopt;
      auto value = ParseValue(line);
      if (!value) return std::nullopt;
      auto folded = FoldName(value->name);
      // Two values of one key whose names fold alike are duplicates; emplace leaves the first in
      // place and the text is refused.
      if (!current->values.emplace(std::move(folded), std::move(*value)).second) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  // Empty text, a text without its end line, and a header and end with no key between them are
  // refused too.
  if (!ended || !current) return std::nullopt;
  return root;
}

}  // namespace kelo::registry
