// Grid properties whose button chooses a file through the program's dialog
// provider, so that a test answers the choice as it answers boxes.
#pragma once

#include <wx/propgrid/props.h>

#include <cstdint>
#include <string>

namespace kelo::orlan::instruments {

inline constexpr char kAutoValue[] = "(auto)";
inline constexpr char kDocumentPrefix[] = "CFP";

class ChooseFileProperty : public wxFileProperty {
 public:
  ChooseFileProperty(const wxString& label, const wxString& name, const wxString& value);

 protected:
  bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;
};

// One document of an instrument: its file, folder and description as
// sub-fields, its row id (0 until stored) and its type, the extension.
class CustomFileProp : public ChooseFileProperty {
 public:
  // An empty entry reads "(select)" and its file "(auto)".
  CustomFileProp(const wxString& label, const wxString& name, const wxString& value);

  wxPGProperty* file_field() const { return Item(0); }
  wxPGProperty* path_field() const { return Item(1); }
  wxPGProperty* description_field() const { return Item(2); }

  std::int64_t document_id() const { return document_id_; }
  void set_document_id(std::int64_t id) { document_id_ = id; }
  const std::string& type() const { return type_; }
  void set_type(std::string type) { type_ = std::move(type); }

  std::string FileName() const;
  std::string Folder() const;
  std::string Description() const;
  bool IsEmptyEntry() const;
  // Fills the fields from the file as it now lies in the program's folder;
  // true when the entry was the empty one before.
  bool TakeFile(const std::string& path);

 private:
  std::int64_t document_id_ = 0;
  std::string type_;
};

// "CFP" and the time now, as every document entry is named; a stored
// entry adds its row id.
wxString DocumentEntryName(std::int64_t document_id);

}  // namespace kelo::orlan::instruments
