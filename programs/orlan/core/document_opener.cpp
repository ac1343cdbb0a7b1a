/*
 * Turns a path into a ready argument vector at construction and runs it on request. The
 * constructor calls Prepare, which checks the file, takes its extension and asks the lookup for an
 * association; Open later hands the stored words to the starter. A failure in Prepare is kept as
 * text in error_ until ReportError sends it to the log.
 */
#include "programs/orlan/core/document_opener.h"

#include <wx/mimetype.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "kits/companion/launcher/program_launcher.h"

namespace kelo::orlan {
namespace {

// Stands for the path while wx fills in its command, so that the words
// can be split before the path, which may hold anything, comes in.
constexpr char kPathMark[] = "\x01path\x01";

// Blanks separate words, double and single quotes group them; the word
// holding the mark becomes the path alone.
std::vector<std::string> CommandWords(const std::string& line, const std::string& path) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  char quote = 0;
  for (const char c : line) {
    // Only the quote character that opened a group closes it, so the other kind inside is kept as
    // text. Setting in_word at an opening quote makes an empty pair of quotes an empty argument.
    if (quote != 0 && c == quote) {
      quote = 0;
    } else if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
      in_word = true;
    } else if (quote == 0 && c == ' ') {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(std::move(word));
  bool has_path = false;
  for (std::string& each : words) {
    if (each.find(kPathMark) != std::string::npos) {
      each = path;
      has_path = true;
    }
  }
  // A command with no place for the path gets it as its last word. An empty line stays empty,
  // which Prepare and Open read as no program.
  if (!words.empty() && !has_path) words.push_back(path);
  return words;
}

}  // namespace

AssociationLookup SystemAssociations() {
  return [](const std::string& extension, const std::string& path) -> std::optional<FileAssociation> {
    wxMimeTypesManager manager;
    const std::unique_ptr<wxFileType> type(manager.GetFileTypeFromExtension(wxString::FromUTF8(extension)));
    if (!type) return std::nullopt;
    FileAssociation association;
    wxString text;
    // A getter that has no value returns false and the field stays empty. The MIME type is read
    // first because the open command below takes it as a parameter.
    if (type->GetMimeType(&text)) association.mime_type = text.utf8_string();
    if (type->GetDescription(&text)) association.description = text.utf8_string();
    wxString line;
    if (type->GetOpenCommand(&line, wxFileType::MessageParameters(kPathMark, wxString::FromUTF8(association.mime_type))))
      association.command = CommandWords(line.utf8_string(), path);
    return association;
  };
}

ProgramStarter SpawnWithoutShell() {
  // The viewer runs on beside the program, which reaps it when it ends.
  return [](const std::string& program, const std::vector<std::string>& arguments) {
    return kelo::app::CurrentProgramLauncher().StartCompanion(program, arguments);
  };
}

DocumentOpener::DocumentOpener(std::string path, kelo::controller::data::DataLog log, AssociationLookup lookup,
                               ProgramStarter start)
    : path_(std::move(path)), log_(std::move(log)), start_(std::move(start)) {
  static_cast<void>(Prepare(lookup));
}

bool DocumentOpener::Prepare(const AssociationLookup& lookup) {
  const std::filesystem::path path(path_);
  full_name_ = path.filename().string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    error_ = "File not found: " + full_name_;
    return false;
  }
  // substr(1) drops the dot and would throw on an empty string, hence the test first. manual.PDF
  // gives PDF and a.tar.gz gives gz; .profile has no extension, and a name ending in a dot gives
  // an empty one.
  const std::string extension = path.has_extension() ? path.extension().string().substr(1) : std::string();
  if (extension.empty()) {
    error_ = "No file extension: " + full_name_;
    return false;
  }
  std::optional<FileAssociation> association = lookup(extension, path_);
  if (!association) {
    error_ = "Unknown file extension: " + full_name_;
    return false;
  }
  association_ = std::move(*association);
  if (association_.command.empty()) error_ = "Unknown application for: " + full_name_;
  return error_.empty();
}

int DocumentOpener::Open(bool quiet) {
  // An empty command covers each failure in Prepare, since association_ is filled only after the
  // checks pass. The test also keeps front() and begin() + 1 valid.
  if (association_.command.empty()) return 1;
  const std::vector<std::string> arguments(association_.command.begin() + 1, association_.command.end());
  if (!start_(association_.command.front(), arguments) && log_)
    log_(kLevelScreenWarning, "Could not start " + association_.command.front());
  if (!quiet && log_) log_(kLevelDocumentOpened, "Document opened: " + full_name_);
  return 0;
}

void DocumentOpener::ReportError(bool as_warning) const {
  if (error_.empty() || !log_) return;
  log_(as_warning ? kLevelStandardWarning : kLevelScreenWarning, error_);
}

}  // namespace kelo::orlan
