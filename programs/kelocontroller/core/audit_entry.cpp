/*
 * Fills an AuditEntry from a level, a text and a source, adding the local date and time and, for
 * an empty source, the name of the running account. Storing the entry is left to the caller.
 */
#include "programs/kelocontroller/core/audit_entry.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/sys/clock.h"

namespace kelo::controller {
namespace {

std::string RunningAccount() {
  std::vector<char> buffer(1024);
  passwd entry{};
  passwd* found = nullptr;
  // An unknown account gives the result 0 with a null pointer, so both are tested. The name lies
  // in the local buffer and is copied by the return.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
      found->pw_name == nullptr || *found->pw_name == '\0')
    return "SYSTEM";
  return found->pw_name;
}

}  // namespace

AuditEntry MakeMessage(int level, const std::string& text, const std::string& source) {
  AuditEntry entry;
  entry.level = level;
  entry.text = text;
  while (!entry.text.empty() && std::isspace(static_cast<unsigned char>(entry.text.back()))) entry.text.pop_back();
  entry.user = source.empty() ? RunningAccount() : source;
  SYSTEMTIME now{};
  // Read once for both strings, so that date and time agree even around midnight.
  GetLocalTime(&now);
  char date[32];
  char time[32];
  std::snprintf(date, sizeof date, "%04u-%02u-%02u", now.wYear, now.wMonth, now.wDay);
  std::snprintf(time, sizeof time, "%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
  entry.date = date;
  entry.time = time;
  return entry;
}

}  // namespace kelo::controller
