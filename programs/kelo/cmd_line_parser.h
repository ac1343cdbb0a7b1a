// CCmdLineParser: the switches of the main program's raw command line, with
// their optional values, read before the frame parses the same line by its
// own rules; the start-up asks it for the keys "lang" and "oem".
//
// A switch begins with "-" anywhere in the text (also inside a word), its
// key runs to the next blank or ":", and a value follows the ":" up to the
// next blank, or between double quotes. On this platform "/" starts every
// absolute path, so unlike "-" it never starts a switch: a file name can
// never choose the language or the branding.
//
// Nothing makes it fail: text that is not a switch is skipped. The first
// occurrence of a key wins. Keys are trimmed and, unless the parser is case
// sensitive, lower-cased when stored and when asked; values keep their case.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace kelo::main {

class CCmdLineParser {
 public:
  explicit CCmdLineParser(bool case_sensitive) : case_sensitive_(case_sensitive) {}
  CCmdLineParser(const std::string& command_line, bool case_sensitive);
  virtual ~CCmdLineParser() = default;

  // Replaces the whole table by the switches of the text.
  void Parse(const std::string& command_line);

  bool HasKey(const std::string& key) const;
  // The key is there with a value that is not empty.
  bool HasValue(const std::string& key) const;
  // None when the key is absent or has no value.
  std::optional<std::string> GetValue(const std::string& key) const;
  // False when the key is absent; otherwise `value` becomes the key's value
  // (empty when it has none).
  bool CopyValue(const std::string& key, std::string& value) const;
  // Stores the pair unless the (trimmed) key is empty or already there.
  void Add(const std::string& key, std::optional<std::string> value);

  const std::string& command_line() const { return command_line_; }

 private:
  std::string StoredKey(const std::string& key) const;
  const std::optional<std::string>* Find(const std::string& key) const;

  bool case_sensitive_;
  std::string command_line_;
  std::map<std::string, std::optional<std::string>> values_;
};

}  // namespace kelo::main
