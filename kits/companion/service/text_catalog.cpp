/*
 * Loads a file of translations into one process-wide map and answers texts from it. LoadCatalog
 * first clears the shared map, then finds a file, parses it into a private map and publishes that
 * map only when it is complete. Tr holds a shared pointer to the current map during a lookup, so
 * loading and unloading may run beside it. A published map is const and is replaced, never edited.
 */
#include "kits/companion/service/text_catalog.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/base/mutex.h"
#include "platform/base/no_destructor.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;

// The lock covers only the pointer. A reader's own shared_ptr keeps its map alive when another is
// set meanwhile.
class CLoadedCatalog {
 public:
  void Set(std::shared_ptr<const Texts> texts) {
    kelo::MutexLock hold(lock_);
    texts_ = std::move(texts);
  }
  std::shared_ptr<const Texts> Get() const {
    kelo::MutexLock hold(lock_);
    return texts_;
  }

 private:
  mutable kelo::Mutex lock_;
  std::shared_ptr<const Texts> texts_ KELO_GUARDED_BY(lock_);
};

CLoadedCatalog& Loaded() {
  static kelo::NoDestructor<CLoadedCatalog> catalog;
  return *catalog;
}

// Invalid bytes come back from the round as U+FFFD, so only a valid text
// comes back unchanged.
bool IsUtf8(std::string_view bytes) { return kelo::text::Utf16ToUtf8(kelo::text::Utf8ToUtf16(bytes)) == bytes; }

// Runs after the line is split at a raw tab, so an escaped one cannot divide it. A trailing
// backslash or an unknown escape gives nullopt.
std::optional<std::string> Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    switch (text[i]) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// A translation is handed to formatting where its text is, so it must take
// the same arguments.
std::string Conversions(const std::string& text) {
  // Collects the character after each "%": "Ready: %d clients connected" gives "d". Stepping by
  // two keeps the second half of "%%" from starting another.
  std::string found;
  for (std::size_t i = text.find('%'); i != std::string::npos && i + 1 < text.size(); i = text.find('%', i + 2))
    found += text[i + 1];
  return found;
}

bool Parse(const std::string& bytes, Texts& texts, std::string* error) {
  if (!IsUtf8(bytes)) return (*error = "not UTF-8", false);
  std::size_t start = 0;
  // Skipped lines count too, so the number in an error matches the file.
  for (int number = 1; start < bytes.size(); ++number) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + start, end - start);
    // May pass the size by one after a last line without a line feed, which ends the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(number);
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return (*error = where + ": no text and translation", false);
    const std::optional<std::string> english = Unescape(line.substr(0, tab));
    const std::optional<std::string> translated = Unescape(line.substr(tab + 1));
    if (!english || !translated) return (*error = where + ": a backslash that stands for nothing", false);
    if (Conversions(*english) != Conversions(*translated))
      return (*error = where + ": the translation takes other arguments", false);
    // emplace leaves an existing entry alone and reports false, which reveals a duplicate. On
    // failure texts may be partly filled, and the caller discards it.
    if (!texts.emplace(*english, *translated).second) return (*error = where + ": a text given twice", false);
  }
  return true;
}

}  // namespace

std::string CatalogFolder(std::string_view language_code) { return language_code == "DE" ? "deu" : "eng"; }

bool LoadCatalog(const std::vector<std::filesystem::path>& lang_folders, std::string_view language_code,
                 std::string* error) {
  // Cleared before the search, so each failing return leaves the texts English.
  Loaded().Set(nullptr);
  for (const std::filesystem::path& folder : lang_folders) {
    const std::filesystem::path file = folder / CatalogFolder(language_code) / kCatalogFile;
    std::error_code failure;
    if (!std::filesystem::is_regular_file(file, failure)) continue;
    const std::uintmax_t size = std::filesystem::file_size(file, failure);
    // Once a file is found, a failure ends the load; later folders are not tried.
    if (failure || size > kMaxCatalogBytes) return (*error = file.string() + ": too large", false);
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Catches a file that could not be opened: its stream has failed without reaching an end.
    if (!in.good() && !in.eof()) return (*error = file.string() + ": unreadable", false);
    auto texts = std::make_shared<Texts>();
    std::string reason;
    if (!Parse(bytes, *texts, &reason)) return (*error = file.string() + ": " + reason, false);
    Loaded().Set(std::move(texts));
    return true;
  }
  *error = std::string("no catalog ") + kCatalogFile + " for " + CatalogFolder(language_code);
  return false;
}

void UnloadCatalog() { Loaded().Set(nullptr); }

std::string Tr(std::string_view english) {
  const std::shared_ptr<const Texts> texts = Loaded().Get();
  if (texts) {
    const auto found = texts->find(english);
    if (found != texts->end()) return found->second;
  }
  return std::string(english);
}

std::string TrFormat(std::string_view english, std::initializer_list<std::string_view> arguments) {
  const std::string format = Tr(english);
  std::string out;
  const std::string_view* next = arguments.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    // Arguments are copied in without being scanned, so a "%s" inside one stays. With too few
    // arguments the remaining "%s" stay as text; surplus ones are ignored.
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && next != arguments.end()) {
      out += *next++;
      ++i;
      continue;
    }
    out += format[i];
  }
  return out;
}

}  // namespace kelo::controller
