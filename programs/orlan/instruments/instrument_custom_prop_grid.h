// The right half of the instrument editor: remark, maker, the three user
// fields, the image and the system columns of a record, and its documents.
// Chosen files are copied into the program's folders under a name of
// their own; documents of a stored record are written as they change,
// those of a record being made go with its save.
#pragma once

#include <wx/propgrid/propgrid.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "programs/orlan/core/dataset.h"
#include "programs/orlan/core/instrument_files.h"
#include "programs/orlan/instruments/file_properties.h"
#include "programs/orlan/instruments/grid_owner.h"
#include "programs/orlan/instruments/instrument_store.h"

namespace kelo::orlan::instruments {

struct DetailsGridSettings {
  std::array<std::string, 3> user_field_captions;  // USER_FIELD1 to 3
  bool erp_active = false;
  std::filesystem::path data_folder;
  ImageFolders image_folders;
  // Opens a document with its viewer; the system's association when unset.
  std::function<void(const std::string& path)> open_document;
};

class InstrumentCustomPropGrid : public wxPropertyGrid {
 public:
  InstrumentCustomPropGrid(wxWindow* parent, EditorMode mode, GridOwner& owner, InstrumentStore& store,
                           std::function<Actor()> actor, kelo::controller::data::DataLog log);

  void Build(DetailsGridSettings settings);
  void LoadInstrument(const DbRow& row);
  void SetUserFieldCaption(int kind, const std::string& caption);
  bool Validate();
  ColumnValues CollectValues() const;
  // The entries a record being made files with its save.
  std::vector<DocumentEntry> NewDocuments() const;
  std::vector<CustomFileProp*> DocumentEntries() const;

  // What the file menu offers on the property; nothing off a document.
  std::vector<std::string> ContextMenuFor(const wxPGProperty& property) const;
  void DisplayDocument(const CustomFileProp& entry);
  void RemoveDocument(CustomFileProp& entry);

  std::int64_t current_id() const { return current_id_; }

 private:
  void AppendProperties();
  void LoadDocuments(const DbRow& row);
  CustomFileProp* AppendEntry(const DocumentEntry& document);
  void OnPropertyChanged(wxPropertyGridEvent& event);
  void TakeImage(wxPGProperty& property);
  void TakeDocument(CustomFileProp& entry, bool file_chosen);
  void SaveDocument(CustomFileProp& entry);
  void OnRightClick(wxPropertyGridEvent& event);
  void OnDoubleClick(wxPropertyGridEvent& event);
  bool ValidateImage();
  bool ValidateDocuments();
  std::filesystem::path DocumentFolder() const;

  EditorMode mode_;
  GridOwner& owner_;
  InstrumentStore& store_;
  std::function<Actor()> actor_;
  kelo::controller::data::DataLog log_;
  DetailsGridSettings settings_;
  wxPGProperty* files_ = nullptr;
  std::string picture_name_;
  std::int64_t current_id_ = 0;
};

// The document entry a property belongs to: itself or its parent.
CustomFileProp* DocumentEntryOf(wxPGProperty* property);

}  // namespace kelo::orlan::instruments
