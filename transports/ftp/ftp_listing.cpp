#include "transports/ftp/ftp_listing.h"

#include <fnmatch.h>

#include <cctype>

namespace kelo::ftp {

namespace {

// The rest of the line after `count` blank-separated fields.
bool SkipFields(std::string_view line, int count, std::string_view* rest) {
  size_t i = 0;
  for (int f = 0; f < count; ++f) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i == line.size()) return false;
    while (i < line.size() && line[i] != ' ') ++i;
  }
  while (i < line.size() && line[i] == ' ') ++i;
  if (i == line.size()) return false;
  *rest = line.substr(i);
  return true;
}

bool ParseUnixLine(std::string_view line, FtpEntry* entry) {
  if (line.size() < 10 || std::string_view("-dlbcps").find(line[0]) == std::string_view::npos) return false;
  for (size_t i = 1; i < 10; ++i)
    if (std::string_view("rwxsStTl-").find(line[i]) == std::string_view::npos) return false;
  std::string_view name;
  if (!SkipFields(line, 8, &name)) return false;
  if (line[0] == 'l') {
    size_t arrow = name.find(" -> ");
    if (arrow != std::string_view::npos) name = name.substr(0, arrow);
  }
  entry->name = std::string(name);
  entry->directory = line[0] == 'd';
  return true;
}

bool ParseDosLine(std::string_view line, FtpEntry* entry) {
  if (line.size() < 8 || !std::isdigit(static_cast<unsigned char>(line[0])) || line[2] != '-') return false;
  std::string_view third, name;
  if (!SkipFields(line, 2, &third) || !SkipFields(line, 3, &name)) return false;
  third = third.substr(0, third.find(' '));
  if (third != "<DIR>" && third.find_first_not_of("0123456789,.") != std::string_view::npos) return false;
  entry->name = std::string(name);
  entry->directory = third == "<DIR>";
  return true;
}

}  // namespace

std::vector<FtpEntry> ParseListing(std::string_view listing) {
  std::vector<FtpEntry> entries;
  while (!listing.empty()) {
    size_t end = listing.find('\n');
    std::string_view line = listing.substr(0, end);
    listing = end == std::string_view::npos ? std::string_view() : listing.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    FtpEntry entry;
    if (ParseUnixLine(line, &entry) || ParseDosLine(line, &entry)) entries.push_back(std::move(entry));
  }
  return entries;
}

bool IsSafeRemoteName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool IsSafeRemotePath(std::string_view path) {
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

bool MatchesMask(const std::string& mask, const std::string& name) {
  return fnmatch(mask.c_str(), name.c_str(), 0) == 0;
}

std::string FolderFromPwdReply(std::string_view line) {
  size_t open = line.find('"');
  if (open == std::string_view::npos) return {};
  std::string folder;
  for (size_t i = open + 1; i < line.size(); ++i) {
    if (line[i] != '"') {
      folder.push_back(line[i]);
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      folder.push_back('"');
      ++i;
    } else {
      return folder;
    }
  }
  return {};
}

}  // namespace kelo::ftp
