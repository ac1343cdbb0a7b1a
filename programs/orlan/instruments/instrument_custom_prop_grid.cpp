/*
 * Shows and edits the right half of an instrument record and files its images and documents. Build
 * must run before LoadInstrument, because it creates the properties that a row is matched to by
 * name and the files_ category that holds the document entries. A changed property reaches
 * OnPropertyChanged, which copies a chosen file into the program's folder and, for a document,
 * passes the entry on to the store. One blank entry is kept at the end of the list for the next
 * document. Validate and CollectValues serve the editor's save, with picture_name_ as the image
 * name that counts.
 */
#include "programs/orlan/instruments/instrument_custom_prop_grid.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/propgrid/props.h>

#include <memory>
#include <system_error>

#include "programs/orlan/core/document_opener.h"
#include "programs/orlan/instruments/instrument_prop_grid.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::instruments {
namespace {

using kelo::ui::Tr;

namespace fs = std::filesystem;

constexpr long kGridStyle = wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER | wxTAB_TRAVERSAL;
constexpr char kPicture[] = "InstrPicturePath";
constexpr char kPicturePath[] = "__InstrPicturePath";
// Ids above wxID_HIGHEST cannot collide with the stock ids of wxWidgets.
constexpr int kDisplayFile = wxID_HIGHEST + 1;
constexpr int kRemoveFile = wxID_HIGHEST + 2;
// These texts also identify the menu items: ContextMenuFor returns them untranslated and
// OnRightClick compares against them before translating.
constexpr char kDisplayText[] = "Display file";
constexpr char kRemoveText[] = "Remove file";

bool IsFile(const fs::path& path) {
  // The overload with an error code makes an unreachable path count as no file instead of
  // throwing.
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

std::string WithSeparator(const fs::path& folder) { return (folder / "").string(); }

}  // namespace

// Climbs from the property towards the root, so a click on the Description sub-field finds its
// document. The walk ends at a category or the root, and null in gives null out.
CustomFileProp* DocumentEntryOf(wxPGProperty* property) {
  for (wxPGProperty* at = property; at != nullptr && !at->IsCategory() && !at->IsRoot(); at = at->GetParent()) {
    if (auto* entry = dynamic_cast<CustomFileProp*>(at)) return entry;
  }
  return nullptr;
}

InstrumentCustomPropGrid::InstrumentCustomPropGrid(wxWindow* parent, EditorMode mode, GridOwner& owner,
                                                   InstrumentStore& store, std::function<Actor()> actor,
                                                   kelo::controller::data::DataLog log)
    : wxPropertyGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kGridStyle),
      mode_(mode),
      owner_(owner),
      store_(store),
      actor_(std::move(actor)),
      log_(std::move(log)) {
  Bind(wxEVT_PG_CHANGED, &InstrumentCustomPropGrid::OnPropertyChanged, this);
  Bind(wxEVT_PG_RIGHT_CLICK, &InstrumentCustomPropGrid::OnRightClick, this);
  Bind(wxEVT_PG_DOUBLE_CLICK, &InstrumentCustomPropGrid::OnDoubleClick, this);
}

// The settings must be in place before AppendProperties, which reads the captions and the ERP flag
// from them. The creating modes get their blank document entry here, since a plain creation need
// not load a row; when a template is loaded, LoadDocuments deletes this entry and adds its own.
void InstrumentCustomPropGrid::Build(DetailsGridSettings settings) {
  settings_ = std::move(settings);
  Freeze();
  AppendProperties();
  Thaw();
  if (mode_ == EditorMode::kView || mode_ == EditorMode::kDisplay) {
    for (wxPropertyGridIterator it = GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) (*it)->Enable(false);
  }
  if (mode_ == EditorMode::kCreate || mode_ == EditorMode::kCreateFromTemplate) AppendEntry({});
}

// Names given to the properties are the column names of the record: LoadDocuments fills them by
// name and CollectValues returns them under it. Disabling a property therefore does more than
// block typing, as CollectValues skips it and its column is not written. That is how the path, the
// system columns and, with an active ERP link, the owned fields stay out of a save.
void InstrumentCustomPropGrid::AppendProperties() {
  const char* kUserPrompt = "Please enter a user defined value for this instrument!";
  Append(new wxPropertyCategory(Tr("other properties")));  // the grid owns every property
  std::vector<wxPGProperty*> owned;
  owned.push_back(Append(new wxLongStringProperty(Tr("Remark"), "InstrRemark")));
  owned.back()->SetHelpString(HelpText("Please enter a comment for this instrument!"));
  owned.push_back(Append(new wxStringProperty(Tr("Manufacturer"), "InstrManufacturerID")));
  owned.back()->SetHelpString(HelpText("Please enter the manufacturer!"));
  for (int field = 0; field < 3; ++field) {
    // Same order as in SetUserFieldCaption, where kind 1 is the first name.
    static constexpr const char* kNames[] = {"InstrTKZ", "InstrVAN", "InstrVersNr"};
    owned.push_back(Append(new wxStringProperty(wxString::FromUTF8(settings_.user_field_captions[field]), kNames[field])));
    owned.back()->SetHelpString(HelpText(kUserPrompt));
  }
  // The ERP system owns these while its link is active.
  for (wxPGProperty* property : owned) property->Enable(!settings_.erp_active);
  Append(new wxPropertyCategory(Tr("Image")));
  Append(std::make_unique<ChooseFileProperty>(Tr("Image file"), kPicture, wxString()).release())
      ->SetHelpString(HelpText("Please enter a image file for this instrument!"));
  Append(new wxStringProperty(Tr("Path"), kPicturePath))->Enable(false);
  Append(new wxPropertyCategory(Tr("System")));
  Append(new wxStringProperty(Tr("Creation date"), "InstrCreationTS", Tr("(Auto value)")))->Enable(false);
  Append(new wxStringProperty(Tr("Creator"), "fkInstrCreationPersID", Tr("(Auto value)")))->Enable(false);
  Append(new wxStringProperty(Tr("Instrument-ID"), "InstrID", Tr("(Auto value)")))->Enable(false);
  // Kept as a member because AppendEntry, LoadDocuments and DocumentEntries all work on this
  // category's children.
  files_ = Append(new wxPropertyCategory(Tr("Files")));
}

CustomFileProp* InstrumentCustomPropGrid::AppendEntry(const DocumentEntry& document) {
  // A document without a file name stands for the blank entry; its sub-fields then keep their
  // placeholders.
  const bool empty = document.file_name.empty();
  auto entry = std::make_unique<CustomFileProp>("File", DocumentEntryName(document.id),
                                                empty ? kEmptyDocument : wxString::FromUTF8(document.file_name));
  // Taken before release() gives up the pointer; the grid deletes the entry later.
  CustomFileProp* added = entry.get();
  AppendIn(files_, entry.release());  // the grid owns it
  if (!empty) {
    added->file_field()->SetValue(wxString::FromUTF8(document.file_name));
    added->path_field()->SetValue(wxString::FromUTF8(document.folder));
    added->description_field()->SetValue(wxString::FromUTF8(document.description));
    added->set_document_id(document.id);
    added->set_type(document.type);
  }
  if (mode_ == EditorMode::kView || mode_ == EditorMode::kDisplay) added->Enable(false);
  return added;
}

// Loads the row first and then, for a template, takes away its identity. Reversing the two would
// let the row's values overwrite the zeros.
void InstrumentCustomPropGrid::LoadInstrument(const DbRow& row) {
  current_id_ = row.GetInteger("InstrID");
  LoadDocuments(row);
  if (mode_ == EditorMode::kCreateFromTemplate) {
    // With current_id_ at 0 the new record no longer points at the template it was filled from.
    current_id_ = 0;
    SetPropertyValue("fkInstrCreationPersID", wxString("0"));
    SetPropertyValue("InstrID", wxString("0"));
    SetPropertyValue("InstrCreationTS", wxString());
  }
  // Remembered apart from the property, whose value is a full path right after a choice; TakeImage
  // falls back on this name and CollectValues saves it.
  picture_name_ = row.GetString(kPicture);
  if (mode_ == EditorMode::kView || mode_ == EditorMode::kDisplay) {
    for (wxPropertyGridIterator it = GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) (*it)->Enable(false);
  }
}

void InstrumentCustomPropGrid::LoadDocuments(const DbRow& row) {
  Freeze();
  // Frees the entries of the previous record; pointers obtained from DocumentEntries or
  // AppendEntry before this must not be used again.
  files_->DeleteChildren();
  for (const Field& field : row.fields()) {
    wxPGProperty* property = GetPropertyByName(wxString::FromUTF8(field.name));
    // Row columns without a property of that name are passed over, so a row may carry more than
    // the grid shows.
    if (property != nullptr && !property->IsCategory()) property->SetValue(wxString::FromUTF8(FieldText(field.value)));
  }
  for (const DocumentEntry& document : store_.LoadDocuments(row.GetInteger("InstrID"))) AppendEntry(document);
  AppendEntry({});
  Thaw();
}

void InstrumentCustomPropGrid::SetUserFieldCaption(int kind, const std::string& caption) {
  static constexpr const char* kNames[] = {"InstrTKZ", "InstrVAN", "InstrVersNr"};
  // Kind counts from 1: 2 relabels "InstrVAN". Other numbers are ignored, which also keeps the
  // index inside the array.
  if (kind < 1 || kind > 3) return;
  Freeze();
  SetPropertyLabel(kNames[kind - 1], wxString::FromUTF8(caption));
  Thaw();
}

void InstrumentCustomPropGrid::OnPropertyChanged(wxPropertyGridEvent& event) {
  wxPGProperty* property = event.GetProperty();
  if (property == nullptr) return;
  if (property->GetName() == kPicture) {
    TakeImage(*property);
  } else if (CustomFileProp* entry = DocumentEntryOf(property)) {
    // The flag is true only if the entry itself changed, meaning a file was chosen. An edited
    // sub-field, such as the description, is stored without copying anything.
    TakeDocument(*entry, entry == property);
    // A blank entry adds nothing to the record, so it gives no reason to enable Save.
    if (entry->IsEmptyEntry()) return;
  }
  owner_.EnableSave();
}

void InstrumentCustomPropGrid::TakeImage(wxPGProperty& property) {
  const std::string chosen = property.GetValueAsString(wxPG_FULL_VALUE).utf8_string();
  const fs::path folder = settings_.image_folders.configured;
  std::error_code error;
  if (!folder.empty()) fs::create_directories(folder, error);
  // Only an absolute path counts as a fresh choice, since after a successful copy the property
  // holds a bare file name. An error from creating the folder is not examined here; the empty path
  // in the result decides.
  const CopiedFile copied = fs::path(chosen).is_absolute() && !folder.empty() ? CopyFileTo(chosen, folder)
                                                                             : CopiedFile{{}, "no image folder"};
  if (copied.path.empty()) {
    // The record keeps the image it had.
    property.SetValue(wxString::FromUTF8(picture_name_));
    owner_.ShowStatus(Tr("Invalid image file!").utf8_string(), kStatusAlarm);
    return;
  }
  // The name is taken from the copy, not from the source, because the copy may have been given
  // another one. The folder goes to its own read-only field.
  picture_name_ = copied.path.filename().string();
  property.SetValue(wxString::FromUTF8(picture_name_));
  SetPropertyValue(kPicturePath, wxString::FromUTF8(WithSeparator(copied.path.parent_path())));
}

void InstrumentCustomPropGrid::TakeDocument(CustomFileProp& entry, bool file_chosen) {
  if (file_chosen) {
    const std::string chosen = entry.GetValueAsString(wxPG_FULL_VALUE).utf8_string();
    const CopiedFile copied = CopyFileTo(chosen, DocumentFolder());
    if (copied.path.empty()) {
      // Undoes the choice: an entry that held "a.pdf" shows "a.pdf" again, a blank one its prompt.
      // This works because TakeFile, which changes the sub-fields, has not run yet.
      entry.SetValue(entry.IsEmptyEntry() ? wxString(kEmptyDocument) : wxString::FromUTF8(entry.FileName()));
      owner_.ShowStatus(Tr("Invalid document file!").utf8_string(), kStatusAlarm);
      return;
    }
    // TakeFile is true only when the blank entry was filled, so a new blank one follows it;
    // replacing the file of an existing document adds none.
    if (entry.TakeFile(copied.path.string())) AppendEntry({});
  }
  // A description typed before a file was chosen waits in its field, as TakeFile leaves it alone,
  // and is stored together with the file.
  if (entry.IsEmptyEntry()) return;
  SaveDocument(entry);
}

// Sends the entry as it stands, with row id 0 if it has not been stored. The id is read back from
// the local document after a successful call, so that later changes go out under it; a failure
// keeps the old id and shows the message.
void InstrumentCustomPropGrid::SaveDocument(CustomFileProp& entry) {
  DocumentEntry document{entry.document_id(), entry.FileName(), entry.Folder(), entry.Description(), entry.type()};
  const WriteOutcome outcome = store_.SaveDocument(current_id_, document, actor_());
  if (!outcome.ok()) {
    owner_.ShowStatus(outcome.message, kStatusAlarm);
    return;
  }
  entry.set_document_id(document.id);
}

std::filesystem::path InstrumentCustomPropGrid::DocumentFolder() const {
  return EnsureDataFolder(settings_.data_folder, kDocumentFolder);
}

std::vector<CustomFileProp*> InstrumentCustomPropGrid::DocumentEntries() const {
  std::vector<CustomFileProp*> entries;
  // Before Build there is no category yet, and the list is simply empty.
  for (unsigned int i = 0; files_ != nullptr && i < files_->GetChildCount(); ++i) {
    if (auto* entry = dynamic_cast<CustomFileProp*>(files_->Item(i))) entries.push_back(entry);
  }
  return entries;
}

std::vector<DocumentEntry> InstrumentCustomPropGrid::NewDocuments() const {
  std::vector<DocumentEntry> documents;
  for (const CustomFileProp* entry : DocumentEntries()) {
    if (!entry->IsEnabled() || entry->IsEmptyEntry()) continue;
    // Id 0 marks each as a new document, so entries taken over from a template do not carry the
    // template's row ids into the new record.
    documents.push_back({0, entry->FileName(), entry->Folder(), entry->Description(), entry->type()});
  }
  return documents;
}

bool InstrumentCustomPropGrid::Validate() {
  owner_.ShowStatus({}, kStatusClear);
  // Stops at the first failure, which leaves its own alarm on the status line and its property
  // selected.
  return ValidateImage() && ValidateDocuments();
}

bool InstrumentCustomPropGrid::ValidateImage() {
  const std::string value = GetPropertyValueAsString(kPicture).utf8_string();
  // No image is valid. A name is valid if it can be found through the configured image folders.
  if (value.empty() || !GetInstrumentImagePath(value, settings_.image_folders).empty()) return true;
  owner_.ShowStatus(Tr("Invalid image file!").utf8_string(), kStatusAlarm);
  SelectProperty(kPicture, true);
  return false;
}

// Checks the folder in the entry first and the program's data folder second. An entry whose file
// is in neither place, or that has no folder at all, blocks the save. Disabled and blank entries
// are left out, matching NewDocuments.
bool InstrumentCustomPropGrid::ValidateDocuments() {
  for (CustomFileProp* entry : DocumentEntries()) {
    if (!entry->IsEnabled() || entry->IsEmptyEntry()) continue;
    if (entry->Folder().empty() || entry->Folder() == kAutoValue) {
      owner_.ShowStatus(Tr("Invalid document file!").utf8_string(), kStatusAlarm);
      SelectProperty(entry, true);
      return false;
    }
    if (IsFile(fs::path(entry->Folder()) / entry->FileName())) continue;
    // A source moved away after its copy was filed: the copy counts.
    const fs::path filed = GetInstrumentDocumentPath(settings_.data_folder, entry->FileName());
    if (!filed.empty()) {
      entry->path_field()->SetValue(wxString::FromUTF8(WithSeparator(filed.parent_path())));
      // Written at once, since the save of an edited record does not carry its documents.
      // Validation can thus reach the store before the main save does.
      SaveDocument(*entry);
      continue;
    }
    owner_.ShowStatus(Tr("Invalid document file!").utf8_string(), kStatusAlarm);
    SelectProperty(entry, true);
    return false;
  }
  return true;
}

ColumnValues InstrumentCustomPropGrid::CollectValues() const {
  ColumnValues values;
  for (wxPropertyGridConstIterator it = GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
    const wxPGProperty& property = **it;
    const std::string name = property.GetName().utf8_string();
    // The qualified call is needed: inside a window class the plain name would find
    // wxWindow::IsTopLevel(). Document entries are excluded by prefix because they travel as
    // documents, not as columns.
    if (!instruments::IsTopLevel(property) || !property.IsEnabled() || name.starts_with(kDocumentPrefix) ||
        name.starts_with(kWorkingPrefix)) {
      continue;
    }
    values.push_back({name, name == kPicture ? picture_name_ : ValueText(property)});
  }
  return values;
}

std::vector<std::string> InstrumentCustomPropGrid::ContextMenuFor(const wxPGProperty& property) const {
  const wxString name = property.GetName();
  // A sub-field's name contains its parent's and a dot, so the dot rules out File, Path and
  // Description. The blank entry has nothing to display or remove.
  if (!name.StartsWith(kDocumentPrefix) || name.Contains('.') || property.GetValueAsString() == kEmptyDocument) {
    return {};
  }
  if (mode_ == EditorMode::kView || mode_ == EditorMode::kDisplay) return {kDisplayText};
  // The empty string becomes the separator in OnRightClick.
  return {kDisplayText, "", kRemoveText};
}

void InstrumentCustomPropGrid::OnRightClick(wxPropertyGridEvent& event) {
  auto* entry = dynamic_cast<CustomFileProp*>(event.GetProperty());
  if (entry == nullptr) return;
  const std::vector<std::string> items = ContextMenuFor(*entry);
  if (items.empty()) return;
  wxMenu menu;
  for (const std::string& item : items) {
    if (item.empty()) {
      menu.AppendSeparator();
    } else {
      menu.Append(item == kDisplayText ? kDisplayFile : kRemoveFile, Tr(item.c_str()));
    }
  }
  // Dismissing the menu returns an id that matches neither command, so nothing happens.
  const int chosen = GetPopupMenuSelectionFromUser(menu);
  if (chosen == kDisplayFile) DisplayDocument(*entry);
  // Has to stay the last use of the entry, which RemoveDocument deletes.
  if (chosen == kRemoveFile) RemoveDocument(*entry);
}

void InstrumentCustomPropGrid::OnDoubleClick(wxPropertyGridEvent& event) {
  if (CustomFileProp* entry = DocumentEntryOf(event.GetProperty())) DisplayDocument(*entry);
}

void InstrumentCustomPropGrid::DisplayDocument(const CustomFileProp& entry) {
  if (entry.GetValueAsString() == kEmptyDocument) return;
  fs::path path = fs::path(entry.Folder()) / entry.FileName();
  // Falls back to the data folder by file name when the recorded folder no longer holds the file.
  if (!IsFile(path)) path = GetInstrumentDocumentPath(settings_.data_folder, entry.FileName());
  if (path.empty()) {
    if (log_) log_(kLevelShownError, wxString::Format(Tr("File %s does not exist!"), entry.FileName()).utf8_string());
    return;
  }
  // A configured opener takes over completely; DocumentOpener and its error report are used only
  // without one.
  if (settings_.open_document) {
    settings_.open_document(path.string());
    return;
  }
  DocumentOpener opener(path.string(), log_);
  if (opener.Open(false) != 0) opener.ReportError(false);
}

void InstrumentCustomPropGrid::RemoveDocument(CustomFileProp& entry) {
  // Copied out first, because DeleteProperty ends the life of the entry that the reference names.
  const std::int64_t id = entry.document_id();
  DeleteProperty(&entry);
  const WriteOutcome outcome = store_.RemoveDocument(id, actor_());
  if (!outcome.ok()) owner_.ShowStatus(outcome.message, kStatusAlarm);
}

}  // namespace kelo::orlan::instruments
