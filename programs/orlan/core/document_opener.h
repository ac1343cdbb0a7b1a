// Opens a document (an instrument's manual, certificate or picture) with
// the program the system associates with its extension. The program gets
// the path as one argument of its argument vector, never through a shell,
// so a name with "%", blanks or quotes stays one file name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kits/companion/data/data_log.h"

namespace kelo::orlan {

struct FileAssociation {
  std::string mime_type;
  std::string description;
  // The program and its arguments, one of them the document's path.
  std::vector<std::string> command;
};

// The association of an extension (without the dot) for the path: none
// when the extension is unknown; a command left empty when no program
// opens it.
using AssociationLookup = std::function<std::optional<FileAssociation>(const std::string& extension,
                                                                       const std::string& path)>;
// Starts the program with its arguments; false when it did not start.
using ProgramStarter = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;

// The system's associations, through wxBase's MIME types.
AssociationLookup SystemAssociations();
ProgramStarter SpawnWithoutShell();

inline constexpr int kLevelDocumentOpened = 1004;
inline constexpr int kLevelScreenWarning = 1002;
inline constexpr int kLevelStandardWarning = 2;

class DocumentOpener {
 public:
  DocumentOpener(std::string path, kelo::controller::data::DataLog log,
                 AssociationLookup lookup = SystemAssociations(), ProgramStarter start = SpawnWithoutShell());

  // 1 when there is nothing to open it with, else 0 once started; unless
  // quiet, "Document opened: <name>" is logged.
  int Open(bool quiet);
  // The error text as a warning of the standard log (which reaches the
  // audit trail) or only on the screen; nothing when there is none.
  void ReportError(bool as_warning) const;

  const std::string& error() const { return error_; }
  const std::vector<std::string>& command() const { return association_.command; }

 private:
  bool Prepare(const AssociationLookup& lookup);

  std::string path_;
  std::string full_name_;
  kelo::controller::data::DataLog log_;
  ProgramStarter start_;
  FileAssociation association_;
  std::string error_;
};

}  // namespace kelo::orlan
