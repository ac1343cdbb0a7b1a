#include "programs/kelocontroller/assign/gdt_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/text/code_page.h"

namespace kelo::controller::assign {
namespace {

namespace fs = std::filesystem;

// The numbers a file name may take after its time before the export fails,
// and the longest time text that still reads as a 64-bit number.
constexpr int kMaxNamesPerSecond = 1000;
constexpr std::size_t kMaxFileTimeDigits = 19;

// One document of the record: its charge, the text after it in the portal's
// form, its source path and the name a copy takes.
struct Document {
  std::string charge;
  std::string remark;
  std::string path;
  std::string file_name;
  bool has_format = false;
};

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string AfterLast(std::string_view text, std::string_view stops) {
  const std::size_t at = text.find_last_of(stops);
  return std::string(at == std::string_view::npos ? text : text.substr(at + 1));
}

Document DocumentOf(const std::string& entry, bool portal_mode) {
  Document document;
  if (portal_mode) {
    const std::size_t hash = entry.find('#');
    document.charge = entry.substr(0, hash);
    if (hash != std::string::npos) document.remark = entry.substr(hash + 1);
    return document;
  }
  const std::size_t separator = entry.find('\x03');
  const std::string rest = separator == std::string::npos ? std::string() : entry.substr(separator + 1);
  const std::size_t first = rest.find('#');
  const std::size_t last = rest.rfind('#');
  if (entry.find("FMT_KELO") != std::string::npos) {
    document.charge = rest.substr(0, first);
    document.path = first == std::string::npos ? std::string() : rest.substr(first + 1);
    document.has_format = true;
  } else if (entry.find("FMT_ORLAN") != std::string::npos) {
    document.charge = last == std::string::npos ? std::string() : rest.substr(last + 1);
    document.path = first == std::string::npos || first == last ? std::string() : rest.substr(first + 1, last - first - 1);
    document.has_format = true;
  }
  document.file_name = AfterLast(document.path, "\\/");
  return document;
}

// The longest content whose line length still fits its three digits.
constexpr std::size_t kMaxContentBytes = 999 - 9;
// The longest record whose length still fits the five digits of 8100.
constexpr std::size_t kMaxRecordBytes = 99999;

// One line: its length in bytes with CR LF, the field, the content; a
// content too long for the line is cut, since the practice software reads
// the stated length and not the line's end, and a line break in it
// becomes a blank, lest it end the line early.
std::string Line(const char* field, const std::string& content) {
  std::string bytes = text::FromUtf16(text::Utf8ToUtf16(content), text::kCodePageWindows1252);
  if (bytes.size() > kMaxContentBytes) bytes.resize(kMaxContentBytes);
  std::replace_if(bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  char length[8];
  std::snprintf(length, sizeof length, "%03zu", bytes.size() + 9);
  return length + std::string(field) + bytes + "\r\n";
}

std::string Without(std::string text, char removed) {
  text.erase(std::remove(text.begin(), text.end(), removed), text.end());
  return text;
}

// "dd mm yyyy" and "hh mm ss" of "yyyy-mm-dd hh:mm:ss", run together.
std::pair<std::string, std::string> TreatmentDayAndTime(const std::string& treatment) {
  const std::string date = treatment.substr(0, treatment.find(' '));
  const std::size_t blank = treatment.find(' ');
  const std::string time = blank == std::string::npos ? std::string() : treatment.substr(blank + 1);
  const std::size_t first = date.find('-');
  const std::size_t second = date.find('-', first == std::string::npos ? 0 : first + 1);
  if (first == std::string::npos || second == std::string::npos) return {Without(date, '-'), Without(time, ':')};
  return {date.substr(second + 1) + date.substr(first + 1, second - first - 1) + date.substr(0, first),
          Without(time, ':')};
}

std::string Reference(const GdtExport& gdt, const Document& document) {
  if (gdt.portal_mode) return "KELO-" + gdt.name_stem + "_" + document.charge + ".pdf";
  if (gdt.copy_documents) return "KELO-" + gdt.stamp + "_" + (document.has_format ? document.file_name : std::string());
  return document.path;
}

fs::path Folder(const GdtExport& gdt) {
  std::string folder = gdt.folder;
  std::replace(folder.begin(), folder.end(), '\\', '/');
  return fs::path(folder);
}

bool IsPlainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

// The practice software, which may run under another account, reads and
// removes the files, hence read and write for everyone; the folder's own
// group and mode are what confine them.
constexpr mode_t kGdtFileMode = 0666;
constexpr char kPartSuffix[] = ".part";

bool WriteAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes the bytes into a new file beside `target` whose name nobody can
// foresee: the folder is often a share others may write, and a link planted
// at a foreseeable name would have the record written wherever it points.
// The file is made by this call alone (O_EXCL, no link followed) and its
// mode set on the descriptor. Answers the part file's path, or none.
std::optional<fs::path> WritePart(const fs::path& target, const std::string& bytes) {
  std::string name = target.string() + ".XXXXXX" + kPartSuffix;
  const int fd = ::mkostemps(name.data(), sizeof kPartSuffix - 1, O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  const bool written = ::fchmod(fd, kGdtFileMode) == 0 && WriteAll(fd, bytes);
  const bool closed = ::close(fd) == 0;
  if (written && closed) return fs::path(name);
  ::unlink(name.c_str());
  return std::nullopt;
}

// Writes the bytes beside the target and renames them over it; a link at
// the target's name is replaced, never followed.
bool WriteBeside(const fs::path& target, const std::string& bytes) {
  const std::optional<fs::path> part = WritePart(target, bytes);
  if (!part) return false;
  std::error_code error;
  fs::rename(*part, target, error);
  if (!error) return true;
  fs::remove(*part, error);
  return false;
}

// Renames `part` to `target` unless a file of that name exists: answers
// true when it moved, false with `taken` set when the name was taken.
// Shares whose file system cannot refuse a replacing rename fall back to a
// check before the rename; the controller's loop is the only writer.
bool RenameUnlessTaken(const fs::path& part, const fs::path& target, bool* taken) {
  *taken = false;
  if (::renameat2(AT_FDCWD, part.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) {
    *taken = true;
    return false;
  }
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  std::error_code error;
  if (fs::exists(fs::symlink_status(target, error))) {
    *taken = true;
    return false;
  }
  fs::rename(part, target, error);
  return !error;
}

// A second export within one second must not replace the first, which the
// practice software may not have read yet: the file takes the next free
// number after its time. Answers the file written, or none.
std::optional<fs::path> PlaceRecord(const fs::path& folder, const GdtExport& gdt, const std::string& record) {
  const std::optional<fs::path> written = WritePart(folder / (gdt.prefix + gdt.file_time + ".gdt"), record);
  if (!written) return std::nullopt;
  const fs::path& part = *written;
  const std::uint64_t first = std::stoull(gdt.file_time);
  for (int attempt = 0; attempt < kMaxNamesPerSecond; ++attempt) {
    const std::string time = attempt == 0 ? gdt.file_time : std::to_string(first + attempt);
    const fs::path target = folder / (gdt.prefix + time + ".gdt");
    bool taken = false;
    if (RenameUnlessTaken(part, target, &taken)) return target;
    if (!taken) break;
  }
  std::error_code ignored;
  fs::remove(part, ignored);
  return std::nullopt;
}

bool CopyDocument(const fs::path& folder, const GdtExport& gdt, const Document& document) {
  if (!IsPlainName(document.file_name)) return false;
  std::string source = document.path;
  std::replace(source.begin(), source.end(), '\\', '/');
  std::ifstream in(source, std::ios::binary);
  if (!in) return false;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return WriteBeside(folder / ("KELO-" + gdt.stamp + "_" + document.file_name), bytes);
}

}  // namespace

std::optional<std::string> GdtRecord(const GdtExport& gdt, const AssignLog& log) {
  if (gdt.portal_mode && !IsDigits(gdt.name_stem)) {
    log("Error: refused the GDT document name stem: '" + gdt.name_stem + "'\n");
    return std::nullopt;
  }
  const GdtPatient& p = gdt.patient;
  const auto [day, time] = TreatmentDayAndTime(p.treatment);
  std::string body = "0288316KELOASSIGN-GDT-D-10\r\n01092063\r\n014921802.10\r\n" + Line("3000", p.patient_number) +
                     Line("3101", p.last_name) + Line("3102", p.first_name) + Line("3103", Without(p.birth_date, '.')) +
                     Line("3105", p.insurance_number) + "0148402SEA01\r\n" + Line("6200", day) + Line("6201", time) +
                     "0316227Zugeordnetes Sterilgut\r\n" +
                     Line("6226", std::to_string(gdt.documents.size() + gdt.materials.size()));
  for (const std::string& entry : gdt.documents) {
    const Document document = DocumentOf(entry, gdt.portal_mode);
    if (gdt.portal_mode && !IsDigits(document.charge)) {
      log("Error: refused the GDT document of charge '" + document.charge + "'\n");
      return std::nullopt;
    }
    body += Line("6228", "Sterilgutcharge " + document.charge + (gdt.portal_mode ? ", " + document.remark : ""));
    if (!document.charge.empty()) body += Line("6302", document.charge);
    body += "0146303PDF/A\r\n" + Line("6304", "Signiertes Hygienedokument, ChargenNr: " + document.charge) +
            Line("6305", Reference(gdt, document));
  }
  for (const std::string& material : gdt.materials) body += Line("6228", "Material: " + material);
  if (body.size() + 27 > kMaxRecordBytes) {
    log("Error: the GDT record is too long: " + std::to_string(body.size() + 27) + " bytes\n");
    return std::nullopt;
  }
  char length[8];
  std::snprintf(length, sizeof length, "%05zu", body.size() + 27);
  return "01380006310\r\n0148100" + std::string(length) + "\r\n" + body;
}

GdtOutcome WriteGdtFile(const GdtExport& gdt, const AssignLog& log) {
  GdtOutcome outcome;
  const fs::path folder = Folder(gdt);
  const std::string name = gdt.prefix + gdt.file_time + ".gdt";
  if (!IsDigits(gdt.file_time) || gdt.file_time.size() > kMaxFileTimeDigits || !IsDigits(gdt.stamp) ||
      !IsPlainName(name)) {
    outcome.status_bits |= kStatusGdtFailed;
    log("Error: refused the GDT file name: '" + name + "'\n");
    return outcome;
  }
  const fs::path target = folder / name;
  const bool copy = gdt.copy_documents && !gdt.portal_mode;
  for (const std::string& entry : copy ? gdt.documents : std::vector<std::string>{}) {
    if (!CopyDocument(folder, gdt, DocumentOf(entry, false))) {
      outcome.status_bits |= kStatusGdtFailed;
      log("Error: Can't copy the hygiene process documents to the GDT directory: " + target.string() + "\n");
      return outcome;
    }
  }
  const auto record = GdtRecord(gdt, log);
  const std::optional<fs::path> written = record ? PlaceRecord(folder, gdt, *record) : std::nullopt;
  if (!written) {
    outcome.status_bits |= kStatusGdtFailed;
    log("Error: Can't write to the GDT patient data file: " + target.string() + "\n");
    return outcome;
  }
  outcome.file = *written;
  return outcome;
}

}  // namespace kelo::controller::assign
