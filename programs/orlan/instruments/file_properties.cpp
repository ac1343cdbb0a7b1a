/*
 * Provides the grid's file-choosing properties and the names of document entries.
 * DisplayEditorDialog puts the chosen path into the value; the grid that handles the change copies
 * the file and hands the copy to TakeFile, which spreads it over the sub-fields. The placeholder
 * kAutoValue in the File field marks an entry without a file, and IsEmptyEntry and TakeFile both
 * depend on it.
 */
#include "programs/orlan/instruments/file_properties.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/propgrid/propgrid.h>

#include <filesystem>

#include "programs/orlan/instruments/instrument_store.h"
#include "platform/ui/dialog_provider.h"

namespace kelo::orlan::instruments {

ChooseFileProperty::ChooseFileProperty(const wxString& label, const wxString& name, const wxString& value)
    : wxFileProperty(label, name, value) {}

bool ChooseFileProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) {
  kelo::ui::FileRequest request;
  request.parent = grid;
  request.title = GetLabel().utf8_string();
  request.filter = "All files (*.*)|*.*|";
  request.must_exist = true;
  const std::optional<std::string> chosen = kelo::ui::GetDialogProvider().ChooseFile(request);
  // A cancelled dialog leaves the value untouched, and false tells the grid that nothing changed.
  if (!chosen) return false;
  value = wxString::FromUTF8(*chosen);
  return true;
}

CustomFileProp::CustomFileProp(const wxString& label, const wxString& name, const wxString& value)
    : ChooseFileProperty(label, name, value) {
  // The full path stays visible: the value is what the user chose.
  SetFlag(wxPG_PROP_SHOW_FULL_FILENAME);
  // The order of these children is fixed: file_field(), path_field() and description_field() fetch
  // them as items 0, 1 and 2.
  AppendChild(new wxStringProperty("File", "efpFile", kAutoValue))->Enable(false);  // NOLINT: the grid owns properties
  AppendChild(new wxStringProperty("Path", "efpPath", kAutoValue))->Enable(false);  // NOLINT
  AppendChild(new wxStringProperty("Description", "efpDescription", kAutoValue));   // NOLINT
}

std::string CustomFileProp::FileName() const { return file_field()->GetValueAsString().utf8_string(); }
std::string CustomFileProp::Folder() const { return path_field()->GetValueAsString().utf8_string(); }
std::string CustomFileProp::Description() const {
  const std::string text = description_field()->GetValueAsString().utf8_string();
  // The placeholder is a display text and must not be stored as a description.
  return text == kAutoValue ? std::string() : text;
}

bool CustomFileProp::IsEmptyEntry() const {
  return GetValueAsString() == kEmptyDocument || FileName().empty() || FileName() == kAutoValue;
}

bool CustomFileProp::TakeFile(const std::string& path) {
  // Read before the File field is overwritten below, or the answer would always be false.
  const bool was_empty = FileName() == kAutoValue;
  const std::filesystem::path file(path);
  file_field()->SetValue(wxString::FromUTF8(file.filename().string()));
  path_field()->SetValue(wxString::FromUTF8((file.parent_path() / "").string()));
  const std::string extension = file.extension().string();
  // The extension comes with its dot: "plan.pdf" gives "pdf", "README" gives an empty type.
  type_ = extension.empty() ? std::string() : extension.substr(1);
  SetValue(wxString::FromUTF8(file.filename().string()));
  return was_empty;
}

wxString DocumentEntryName(std::int64_t document_id) {
  // Entries made within one second still need names of their own.
  static long made = 0;
  wxString name = kDocumentPrefix + wxDateTime::Now().Format("%Y-%m-%d %H:%M:%S");
  // The grid looks properties up by name, so names must differ. Row id 42 ends the name in "42",
  // the first unstored entry in "n1"; the letter keeps counter and row ids apart.
  if (document_id != 0) return name << document_id;
  return name << "n" << ++made;
}

}  // namespace kelo::orlan::instruments
