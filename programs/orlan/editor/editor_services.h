// What an instrument editor needs of the program around it. The main
// window hands one to every editor it opens; the editor keeps a copy and
// never calls the main window itself, it only posts notices through
// `notify`.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "programs/orlan/core/auth_provider.h"
#include "programs/orlan/core/instrument_files.h"
#include "programs/orlan/instruments/resource_image.h"
#include "kits/companion/data/data_log.h"
#include "platform/corelib/sqlite/database.h"

class wxImageList;

namespace kelo::orlan::editor {

struct EditorServices {
  // Null while the databases are not open: nothing is read or written.
  const kelo::sqlite::Database* db = nullptr;
  kelo::controller::data::DataLog log;
  // Null: nobody can log in, so nothing can be saved or deleted.
  AuthProvider* auth = nullptr;
  // The material-management link: New and Delete are off while it runs.
  bool erp_active = false;
  std::filesystem::path data_folder;
  ImageFolders image_folders;
  std::array<std::string, 3> user_field_captions;  // USER_FIELD1 to 3
  // A notice to the main window (code, id, text).
  std::function<void(int code, std::int64_t id, const std::string& text)> notify;
  // Opens the login for one action; the editor is told its end through
  // InstrumentPanel::OnLoginAnswered.
  std::function<void(int pending_command)> request_login;
  // Closes the pane that holds the editor; unset for the docked view.
  std::function<void()> close_pane;
  // The program's status image list; not owned, may be null (no icons).
  wxImageList* icons = nullptr;
  // Where the choice lists' icons are found; no program folder, no icons.
  instruments::ChoiceIconSource choice_icons;
  // Opens a document with its viewer; the system's association when unset.
  std::function<void(const std::string& path)> open_document;
};

}  // namespace kelo::orlan::editor
