/*
 * Turns the bytes of a GDT or VDDS file into key/value pairs and returns them as patient lines.
 * Both readers fill a map with emplace, so the first value stored under a key stays, and LinesOf
 * then puts the pairs in their fixed order. GDT bytes are split into fields first, the code page
 * is looked up among them, and only then is the content decoded. VDDS values are decoded as they
 * are found, birthday and sex are brought to the GDT form, and last the file on disk is answered.
 */
#include "programs/keloassign/documents/patient_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>

#include "platform/corelib/system/profile_file.h"
#include "platform/sys/regular_file.h"
#include "platform/text/code_page.h"

namespace kelo::assign {

using kelo::corelib::CProfileFile;

namespace {

// The order here is the order of the output lines, and VddsSection accepts no key outside this
// table. With fewer names than kPatientLineCount the remaining entries would be null pointers,
// which the lookups would try to turn into strings.
constexpr std::array<const char*, kPatientLineCount> kPatientKeys = {
    "PVS",    "PRXNR",  "PATID", "LASTNAME", "FIRSTNAME", "BIRTHDAY",        "SEX",
    "DOCTOR", "STREET", "ZIP",   "CITY",     "INSURANCE", "INSURANCENUMBER", "POLICYNUMBER"};
constexpr char kNotAvailable[] = "NA";
// A line holds three length digits, four of field id, then the content: in "0153101Muster" the id
// is "3101" and the content "Muster". The length digits are not used.
constexpr std::size_t kGdtContentStart = 7;
constexpr std::size_t kGdtFieldStart = 3;
constexpr std::size_t kGdtFieldLength = 4;
constexpr UINT kCodePageOem437 = 437;

using Values = std::map<std::string, std::string>;

// substr throws when its start lies past the end; the test gives an empty part instead, so a date
// that is too short still yields a line.
std::string Part(std::string_view text, std::size_t from, std::size_t count = std::string_view::npos) {
  return from >= text.size() ? std::string() : std::string(text.substr(from, count));
}

std::vector<std::string> LinesOf(const Values& values) {
  std::vector<std::string> lines;
  for (const char* key : kPatientKeys) {
    const auto found = values.find(key);
    lines.push_back(std::string(key) + "=" + (found == values.end() ? std::string() : found->second));
  }
  return lines;
}

const char* FemaleLetter(PatientLanguage language) { return language == PatientLanguage::kGerman ? "W" : "F"; }

// The GDT lines as (field id, raw content), content up to its carriage return.
std::vector<std::pair<std::string, std::string_view>> GdtFields(std::string_view bytes) {
  // The contents are views into `bytes`, which must outlive the result. A last line without a
  // newline still counts, a line under seven characters is dropped, and one of exactly seven gives
  // empty content.
  std::vector<std::pair<std::string, std::string_view>> fields;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line.size() < kGdtContentStart) continue;
    std::string_view content = line.substr(kGdtContentStart);
    content = content.substr(0, content.find('\r'));
    fields.emplace_back(std::string(line.substr(kGdtFieldStart, kGdtFieldLength)), content);
  }
  return fields;
}

// Compares raw bytes, since nothing can be decoded before the code page is known. The first 9206
// decides for all fields, also those ahead of it.
UINT GdtCodePage(const std::vector<std::pair<std::string, std::string_view>>& fields) {
  for (const auto& [id, content] : fields)
    if (id == "9206") return content == "2" ? kCodePageOem437 : kelo::text::kCodePageWindows1252;
  return kelo::text::kCodePageWindows1252;
}

// The part after the first dash wins ("123-45" gives "45"). Without a dash an eight-character id
// gives its first two ("12345678" gives "12"), and any other length gives an empty number.
void PracticeNumber(const std::string& patient_id, Values& values) {
  const std::size_t dash = patient_id.find('-');
  if (dash != std::string::npos)
    values.emplace("PRXNR", patient_id.substr(dash + 1));
  else if (patient_id.size() == 8)
    values.emplace("PRXNR", patient_id.substr(0, 2));
  else
    values.emplace("PRXNR", "");
}

// The postal code ends at the first blank, while the town follows the first blank at index 4 or
// later: "12345 Berlin" gives "12345" and "Berlin", "1010 Wien" gives "1010" and "Wien". Content
// of four characters or fewer has no town.
void PlaceAndTown(const std::string& content, Values& values) {
  values.emplace("ZIP", content.substr(0, content.find(' ')));
  const std::size_t blank = content.size() > 4 ? content.find(' ', 4) : std::string::npos;
  values.emplace("CITY", blank == std::string::npos ? std::string() : content.substr(blank + 1));
}

// The first field of each id counts.
void GdtField(const std::string& id, const std::string& content, PatientLanguage language, Values& values) {
  static const std::map<std::string, const char*> kPlainFields = {
      {"0102", "PVS"}, {"3101", "LASTNAME"}, {"3102", "FIRSTNAME"}, {"3105", "POLICYNUMBER"}, {"3107", "STREET"}};
  if (const auto plain = kPlainFields.find(id); plain != kPlainFields.end()) {
    values.emplace(plain->second, content);
  } else if (id == "3000") {
    if (values.count("PATID") == 0) PracticeNumber(content, values);
    values.emplace("PATID", content);
  } else if (id == "3103") {
    values.emplace("BIRTHDAY", Part(content, 0, 2) + "-" + Part(content, 2, 2) + "-" + Part(content, 4));
  } else if (id == "3106") {
    if (values.count("ZIP") == 0) PlaceAndTown(content, values);
  } else if (id == "3110") {
    values.emplace("SEX", content == "1" ? "M" : content == "2" ? FemaleLetter(language) : "n.a.");
  }
}

// Writes the answer into a copy of the file under a name nobody can foresee,
// made without following a link and given the file's mode, and renames the
// copy over the file: a link planted at the file's name is replaced, never
// written through.
bool AnswerVdds(const std::filesystem::path& path) {
  struct stat info {};
  const std::optional<std::string> current = ReadPatientFileBytes(path);
  if (!current || ::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  std::string copy = path.string() + ".XXXXXX";
  const int fd = ::mkostemp(copy.data(), O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  std::size_t written = 0;
  bool ok = ::fchmod(fd, info.st_mode & 07777) == 0;
  // write may take fewer bytes than asked, so the loop goes on from `written`. An interrupted call
  // is repeated; zero bytes count as a failure, so the loop cannot spin.
  while (ok && written < current->size()) {
    const ssize_t n = ::write(fd, current->data() + written, current->size() - written);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<std::size_t>(n);
  }
  // close stands first in the condition so that the descriptor is released even after a failed
  // write.
  ok = ::close(fd) == 0 && ok;
  CProfileFile answer(copy);
  // The rename comes last and only when both values were set, so the file shows either its old
  // content or the two values together. After a failure the copy is removed.
  ok = ok && answer.SetValue("PATIENT", "ERRORLEVEL", "0") && answer.SetValue("PATIENT", "READY", "1") &&
       ::rename(copy.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(copy.c_str());
  return ok;
}

bool SameLetters(std::string_view a, std::string_view b) { return CProfileFile::EqualNoCase(std::string(a), std::string(b)); }

// The keyed values of the file's first "[PATIENT]" section, read from the
// bytes already in hand: the first of a key counts, as the profile file
// reads it.
Values VddsSection(std::string_view bytes) {
  Values values;
  bool inside = false;
  bool seen = false;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string line = CProfileFile::Trim(std::string(bytes.substr(0, end)));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (!line.empty() && line.front() == '[') {
      // The next header after the wanted section ends the read, even a second "[PATIENT]".
      if (seen) break;
      const std::size_t close = line.find(']');
      // In "[PATIENT]" the bracket is at index 8, so 7 characters are taken; a header without "]"
      // is taken to its end.
      inside = SameLetters(CProfileFile::Trim(line.substr(1, close == std::string::npos ? close : close - 1)), "PATIENT");
      seen = inside;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inside || line.empty() || line.front() == ';' || equals == std::string::npos) continue;
    std::string key = CProfileFile::Trim(line.substr(0, equals));
    for (const char* known : kPatientKeys) {
      if (!SameLetters(key, known)) continue;
      std::string value = CProfileFile::Trim(line.substr(equals + 1));
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      // Stored under the table's spelling, because LinesOf looks keys up by exact case.
      values.emplace(known, kelo::text::Utf16ToUtf8(kelo::text::ToUtf16(value, kelo::text::kCodePageWindows1252)));
    }
  }
  return values;
}

}  // namespace

std::optional<std::string> ReadPatientFileBytes(const std::filesystem::path& path) {
  std::string bytes;
  if (!kelo::sys::ReadRegularFile(path.c_str(), &bytes, kPatientFileLimit, O_NOFOLLOW)) return std::nullopt;
  return bytes;
}

std::vector<std::string> ReadGdtPatient(std::string_view bytes, PatientLanguage language) {
  const auto fields = GdtFields(bytes);
  const UINT code_page = GdtCodePage(fields);
  // Set before the fields are read; no field id handled by GdtField fills these three, so they
  // stay "NA" even for empty input.
  Values values = {{"DOCTOR", kNotAvailable}, {"INSURANCE", kNotAvailable}, {"INSURANCENUMBER", kNotAvailable}};
  for (const auto& [id, content] : fields)
    GdtField(id, kelo::text::Utf16ToUtf8(kelo::text::ToUtf16(content, code_page)), language, values);
  return LinesOf(values);
}

PatientFileRead ReadGdtPatientFile(const std::filesystem::path& path, PatientLanguage language) {
  const std::optional<std::string> bytes = ReadPatientFileBytes(path);
  if (!bytes) return {false, ReadGdtPatient({}, language), kGdtOpenFailed + path.string()};
  return {true, ReadGdtPatient(*bytes, language), {}};
}

PatientFileRead ReadVddsPatientFile(const std::filesystem::path& path, PatientLanguage language) {
  const std::optional<std::string> bytes = ReadPatientFileBytes(path);
  if (!bytes) return {false, LinesOf({}), "Error: Can't open VDDS data file: " + path.string()};
  return ReadVddsPatient(*bytes, path, language);
}

PatientFileRead ReadVddsPatient(std::string_view bytes, const std::filesystem::path& path, PatientLanguage language) {
  Values values = VddsSection(bytes);
  if (auto birthday = values.find("BIRTHDAY"); birthday != values.end()) {
    const std::string& date = birthday->second;
    // "19800201" becomes "01-02-1980". The new text is complete before it is assigned, so `date`
    // may refer to the string being replaced.
    birthday->second = Part(date, 6, 2) + "-" + Part(date, 4, 2) + "-" + Part(date, 0, 4);
  }
  if (auto sex = values.find("SEX"); sex != values.end() && sex->second == "W") sex->second = FemaleLetter(language);
  // The practice software waits for these; a failed answer is not the
  // user's to handle, the patient was read all the same.
  const bool answered = AnswerVdds(path);
  return {true, LinesOf(values), answered ? std::string() : "Error: Can't answer VDDS data file: " + path.string()};
}

}  // namespace kelo::assign
