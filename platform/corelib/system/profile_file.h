// The profile-file store behind CIni: "[section]" headings and "key=value"
// lines, names compared without regard to case, names and values trimmed,
// CRLF line ends. Every call reads the file afresh; every change rewrites it
// whole through a temporary file and a rename, serialised between writers by
// a lock on the file, so a reader never sees a half-written file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelo::corelib {

class CProfileFile {
 public:
  explicit CProfileFile(std::string path) : path_(std::move(path)) {}

  std::optional<std::string> GetValue(const std::string& section, const std::string& key) const;
  std::vector<std::string> GetSectionNames() const;
  // The lines of a section: "key=value" for keyed lines, other lines trimmed.
  std::vector<std::string> GetSectionLines(const std::string& section) const;
  std::vector<std::string> GetKeys(const std::string& section) const;
  bool HasSection(const std::string& section) const;

  bool SetValue(const std::string& section, const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& section, const std::string& key);
  bool DeleteSection(const std::string& section);
  // Replaces the section's lines (creating the section at the end when new).
  bool WriteSection(const std::string& section, const std::vector<std::string>& lines);

  static bool EqualNoCase(const std::string& a, const std::string& b);
  static std::string Trim(const std::string& text);

 private:
  using Lines = std::vector<std::string>;

  Lines Read() const;
  // Runs the edit over the current lines and writes them when it says so.
  // Without `create`, a missing file is left missing.
  template <typename Edit>
  bool Modify(bool create, Edit edit);
  bool WriteAll(const Lines& lines) const;

  std::string path_;
};

}  // namespace kelo::corelib
