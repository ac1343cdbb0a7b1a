/*
 * Shows and edits the left half of an instrument record and turns it into column values for a
 * save. Build creates the properties under their column names, LoadInstrument fills them from a
 * row, and ApplyLoadRules then adjusts values and enabled states to the editor mode. While the
 * user edits, OnPropertyChanged keeps packaging, collective flag and state consistent.
 * CollectValues leaves out most disabled properties, so enabling or disabling one also decides
 * whether its column is written. The loaded row is kept because the later rules and the save still
 * read it.
 */
#include "programs/orlan/instruments/instrument_prop_grid.h"

#include <wx/intl.h>
#include <wx/propgrid/props.h>

#include <memory>

#include "programs/orlan/instruments/file_properties.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::orlan::instruments {
namespace {

using kelo::ui::Tr;

constexpr long kGridStyle = wxPG_BOLD_MODIFIED | wxPG_SPLITTER_AUTO_CENTER | wxTAB_TRAVERSAL;
constexpr char kCollective[] = "InstrIsTemplate";
constexpr char kState[] = "fkInstrStatID";
constexpr char kExternalState[] = "fkInstrExtStatID";
constexpr char kPackage[] = "fkInstrPackage";

constexpr int kChoiceIconSize = 16;

wxPGChoices ChoicesOf(const std::vector<DomainChoice>& rows, Domain domain, const ChoiceIconSource& icons) {
  wxPGChoices choices;
  for (const DomainChoice& row : rows) {
    wxPGChoiceEntry& entry = choices.Add(wxString::FromUTF8(row.text), static_cast<int>(row.id));
    // An icon is optional: with no address or an image that cannot be decoded, the choice shows
    // its text alone.
    const std::string address = ChoiceIconAddress(domain, row, icons);
    if (address.empty()) continue;
    const wxImage image = DecodeResourceImage(address, kChoiceIconSize);
    if (image.IsOk()) entry.SetBitmap(wxBitmap(image));
  }
  return choices;
}

wxPGProperty* Choice(const char* caption, const char* name, const std::vector<DomainChoice>& rows, Domain domain,
                     const ChoiceIconSource& icons) {
  wxPGChoices choices = ChoicesOf(rows, domain, icons);
  // The 0 is a row id, not a position in the list, since the choices were added with their ids as
  // values.
  return new wxEnumProperty(Tr(caption), name, choices, 0);  // the grid owns it
}

wxPGProperty* WithHelp(wxPGProperty* property, const char* prompt) {
  if (prompt != nullptr) property->SetHelpString(HelpText(prompt));
  return property;
}

wxPGProperty* YesNo(const char* caption, const char* name) {
  auto* property = new wxBoolProperty(Tr(caption), name, false);  // the grid owns it
  property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
  return property;
}

}  // namespace

// The spaces are added after translation, so the prompt alone is the lookup key.
wxString HelpText(const char* prompt) { return wxString(' ', 10) + Tr(prompt); }

// True for a property directly under a category or the root. Sub-fields of a composite property
// and the categories themselves are no columns of their own.
bool IsTopLevel(const wxPGProperty& property) {
  if (property.IsCategory()) return false;
  const wxPGProperty* parent = property.GetParent();
  return parent == nullptr || parent->IsCategory() || parent->IsRoot();
}

// Gives the text a column is saved with, by the type of the value: true becomes "1", 0.5 becomes
// "0.5", an unset value the empty string. A choice holds a long, so its row id is returned and not
// its caption.
std::string ValueText(const wxPGProperty& property) {
  const wxVariant value = property.GetValue();
  if (value.IsNull()) return {};
  const wxString type = value.GetType();
  if (type == "bool") return value.GetBool() ? "1" : "0";
  if (type == "long") return std::to_string(value.GetLong());
  if (type == "double") return wxString::Format("%g", value.GetDouble()).utf8_string();
  return property.GetValueAsString().utf8_string();
}

// Drops from the instrument lists show the dropped instrument; a drop is
// always taken, so the source never offers to move what it dragged.
class InstrumentPropGrid::DnDText : public wxTextDropTarget {
 public:
  explicit DnDText(InstrumentPropGrid& grid) : grid_(grid) {}
  bool OnDropText(wxCoord, wxCoord, const wxString& text) override {
    grid_.DropText(text.utf8_string());
    return true;
  }

 private:
  InstrumentPropGrid& grid_;
};

InstrumentPropGrid::InstrumentPropGrid(wxWindow* parent, EditorMode mode, GridOwner& owner,
                                       ImageFolders image_folders)
    : wxPropertyGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, kGridStyle),
      mode_(mode),
      owner_(owner),
      image_folders_(std::move(image_folders)) {
  Bind(wxEVT_PG_CHANGED, &InstrumentPropGrid::OnPropertyChanged, this);
}

void InstrumentPropGrid::Build(const GridChoices& choices, bool erp_active) {
  // Set in every mode, so a read-only editor also accepts a dropped instrument.
  SetDropTarget(std::make_unique<DnDText>(*this).release());  // the window owns its drop target
  Freeze();
  AppendProperties(choices, erp_active);
  Thaw();
  // Must follow AppendProperties, as it reaches only properties that already exist.
  if (mode_ == EditorMode::kView || mode_ == EditorMode::kDisplay) DisableAll();
}

// The values given here also fix each property's type, which LoadInstrument consults when it
// converts a column. The mode decides the caption of the quantity section, the default durability
// and whether the clone option exists.
void InstrumentPropGrid::AppendProperties(const GridChoices& choices, bool erp_active) {
  const bool creating = mode_ == EditorMode::kCreate || mode_ == EditorMode::kCreateFromTemplate;
  Append(new wxPropertyCategory(Tr("Properties")));  // the grid owns every property
  wxPGProperty* name = Append(WithHelp(new wxLongStringProperty(Tr("Name"), "InstrName"),
                                       "Please enter a name for this instrument!"));
  wxPGProperty* risk = Append(WithHelp(Choice("Risk class", "fkInstrCritID", choices.risk_classes, Domain::kRiskClass, choices.icons),
                                       "Please enter the risk class for this instrument!"));
  wxPGProperty* serial = Append(WithHelp(new wxStringProperty(Tr("Serial number"), "InstrSerial"),
                                         "Please enter a serial number for this instrument!"));
  Append(WithHelp(Choice("Packaging", kPackage, choices.packagings, Domain::kPackaging, choices.icons),
                  "Please indicate if this instrument serves as packaging for other instruments!"));
  Append(WithHelp(new wxStringProperty(Tr("Scan ID"), "InstrScanID"), "Please enter a Scan ID for this instrument!"));
  Append(new wxPropertyCategory(Tr("State")));
  wxPGProperty* external =
      Append(Choice("External state", kExternalState, choices.external_states, Domain::kExternalState, choices.icons));
  wxPGProperty* state = Append(WithHelp(Choice("State", kState, choices.states, Domain::kState, choices.icons),
                                        "Please select the current state for this instrument!"));
  // A plain creation starts at 180 days; the other modes start at 0 and take the value from the
  // loaded row.
  Append(WithHelp(new wxIntProperty(Tr("Durability (days)"), "InstrDurability", mode_ == EditorMode::kCreate ? 180 : 0),
                  "Please enter the durability in days!"));
  Append(new wxStringProperty(Tr("Expiration date"), "InstrExpiryDate"))->Enable(false);
  Append(new wxPropertyCategory(Tr("automatic label printing")));
  Append(WithHelp(YesNo("automatic label printing", "InstrAutoLabel"),
                  "Please indicate whether labels should be printed automatically for this instrument!"));
  Append(WithHelp(new wxIntProperty(Tr("Label quantity"), "InstrLabelCount", 1),
                  "Please indicate how many labels should be printed for this instrument!"));
  Append(new wxPropertyCategory(Tr("Preparation")));
  Append(YesNo("do not sterilise", "InstrNoSterilising"));
  Append(new wxIntProperty(Tr("Maximum preparations"), "InstrMaxProc", -1));
  Append(new wxIntProperty(Tr("Current preparations"), "InstrActProc", 0))->Enable(false);
  Append(new wxPropertyCategory(Tr(creating ? "Instruments to be created" : "Instrument properties")));
  wxPGProperty* count = Append(WithHelp(new wxIntProperty(Tr("Quantity"), "InstrCount", 1),
                                        "Please indicate how many identical instruments you want to create!"));
  // Keeps the user from entering a quantity below 1, which in the creating modes becomes the
  // number of records requested.
  count->SetAttribute(wxPG_ATTR_MIN, 1);
  Append(WithHelp(YesNo("Collective instrument", kCollective),
                  "Please indicate wether the instrument should be a collective instrument!"));
  // Exists in this mode only, so code that reads it has to check the mode first.
  if (mode_ == EditorMode::kCreateFromTemplate) {
    Append(WithHelp(YesNo("Clone contents", kCloneContents),
                    "Please indicate wether all contained instruments should also be cloned!"));
  }
  // The ERP system owns these while its link is active.
  for (wxPGProperty* owned : {name, risk, serial, external, state}) owned->Enable(!erp_active);
}

void InstrumentPropGrid::DisableAll() {
  for (wxPropertyGridIterator it = GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) (*it)->Enable(false);
}

void InstrumentPropGrid::LoadInstrument(const DbRow& row) {
  // A copy is kept for ApplyLoadRules, CollectValues and the template id in the save request.
  row_ = row;
  instrument_id_ = row.GetInteger("InstrID");
  Freeze();
  for (const Field& field : row.fields()) {
    wxPGProperty* property = GetPropertyByName(wxString::FromUTF8(field.name));
    if (property == nullptr || property->IsCategory()) continue;
    // The type of the present value chooses the conversion. A choice property may have no value
    // yet and so no usable type, which is why it is also recognised by its class.
    const wxString type = property->GetValue().GetType();
    if (type == "bool") {
      property->SetValue(row.GetInteger(field.name) != 0);
    } else if (type == "long" || dynamic_cast<wxEnumProperty*>(property) != nullptr) {
      property->SetValue(static_cast<long>(row.GetInteger(field.name)));
    } else {
      property->SetValue(wxString::FromUTF8(FieldText(field.value)));
    }
  }
  Thaw();
  const std::string picture = row.GetString("InstrPicturePath");
  // An empty path is passed on as well, so the picture of the previous instrument does not stay in
  // view.
  owner_.ShowPicture(GetInstrumentImagePath(picture, image_folders_).string());
  // Comes last because it overrides values that the loop has just taken from the row.
  ApplyLoadRules();
}

void InstrumentPropGrid::ApplyLoadRules() {
  if (mode_ == EditorMode::kCreateFromTemplate) {
    // The row supplied the values, but the record to be made has no id yet. Serial number,
    // expiration date, scan ID and preparation count would otherwise be carried over from the
    // template.
    instrument_id_ = 0;
    for (const char* cleared : {"InstrSerial", "InstrExpiryDate", "InstrScanID"}) SetPropertyValue(cleared, wxString());
    SetPropertyValue("InstrActProc", 0L);
    if (row_.GetInteger("InstrHasChildren") == 0) {
      // Switching it off is as important as disabling it, since CollectValues reads this flag even
      // from a disabled property.
      SetPropertyValue(kCloneContents, false);
      EnableProperty(kCloneContents, false);
    }
    // The same exclusion as in OnPropertyChanged: packaging cannot also be collective.
    if (row_.GetInteger("InstrIsContainer") != 0) EnableProperty(kCollective, false);
  } else if (mode_ == EditorMode::kEdit) {
    const bool collective = Collective();
    // For a collective instrument these fields are locked, as ApplyCollective does when the flag
    // is set by hand.
    for (const char* name : {"InstrActProc", "InstrExpiryDate", kExternalState, kState}) EnableProperty(name, !collective);
    // Whether a record is collective can be chosen only while it is being created. The quantity is
    // the reverse case and stays editable for collective instruments alone.
    EnableProperty(kCollective, false);
    EnableProperty("InstrCount", collective);
    if (row_.GetInteger("InstrHasParent") != 0) EnableProperty(kPackage, false);
  }
}

bool InstrumentPropGrid::Collective() const {
  const wxPGProperty* property = GetPropertyByName(kCollective);
  // A missing property counts as not collective.
  return property != nullptr && property->GetValue().GetBool();
}

// Brings the dependent fields in line with the flag. Turning it on sets the reserved state and
// clears external state, expiration date and preparation count; turning it off returns the state
// to 0 and leaves the cleared fields as they are. Values set from code raise no change event, so
// this does not run into OnPropertyChanged again.
void InstrumentPropGrid::ApplyCollective(bool collective) {
  for (const char* name : {"InstrActProc", "InstrExpiryDate", kExternalState, kState}) EnableProperty(name, !collective);
  if (collective) {
    SetPropertyValue(kState, static_cast<long>(kCollectiveState));
    SetPropertyValue(kExternalState, 0L);
    SetPropertyValue("InstrExpiryDate", wxString());
    SetPropertyValue("InstrActProc", 0L);
  } else {
    SetPropertyValue(kState, 0L);
  }
}

void InstrumentPropGrid::OnPropertyChanged(wxPropertyGridEvent& event) {
  wxPGProperty* property = event.GetProperty();
  if (property == nullptr || property->GetValue().IsNull()) return;
  const wxString name = property->GetName();
  // The reserved state is accepted only through the collective flag. The choice is put back to 0
  // before the box opens, so the refused value is not on display behind it.
  if (name == kState && property->GetValue().GetLong() == kCollectiveState && !Collective()) {
    SetPropertyValue(kState, 0L);
    kelo::ui::ShowMessageBox(this, Tr("This state is reserved for collective instruments and cannot be set manually!")
                                       .utf8_string(),
                             Tr("Note").utf8_string(), kelo::ui::MB_OK | kelo::ui::MB_ICONWARNING);
  }
  if (name == kPackage) {
    // Any packaging id other than 0 counts. Choosing id 3 locks the collective flag and switches
    // it off; going back to 0 unlocks it.
    const bool packaging = property->GetValue().GetLong() != 0;
    EnableProperty(kCollective, !packaging);
    if (packaging) {
      SetPropertyValue(kCollective, false);
      // Called by hand because setting the flag from code sends no event that would do it.
      ApplyCollective(false);
    }
  }
  if (name == kCollective) ApplyCollective(property->GetValue().GetBool());
  owner_.EnableSave();
}

void InstrumentPropGrid::Alarm(const char* text, const char* property) {
  owner_.ShowStatus(Tr(text).utf8_string(), kStatusAlarm);
  // Selecting the property leads the user to the field that the message is about.
  if (wxPGProperty* selected = GetPropertyByName(property)) {
    SelectProperty(selected, true);
  }
}

bool InstrumentPropGrid::Validate() {
  // Removes the alarm of an earlier attempt, so a message seen afterwards belongs to this one.
  owner_.ShowStatus({}, kStatusClear);
  if (GetPropertyValueAsString("InstrName").IsEmpty()) {
    Alarm("Please enter a name for this instrument!", "InstrName");
    return false;
  }
  // Measured in wxString characters, not UTF-8 bytes; a length equal to the limit passes.
  if (GetPropertyValueAsString("InstrScanID").length() > static_cast<std::size_t>(kMaxScanIdLength)) {
    Alarm("ScanID too long! Only 127 characters allowed!", "InstrScanID");
    return false;
  }
  return true;
}

CollectedValues InstrumentPropGrid::CollectValues() const {
  CollectedValues collected;
  const bool creating = mode_ == EditorMode::kCreate || mode_ == EditorMode::kCreateFromTemplate;
  // Outside the creating modes the quantity is 0, as no records are requested.
  collected.quantity = creating ? static_cast<int>(GetPropertyValueAsLong("InstrCount")) : 0;
  collected.clone_contents = mode_ == EditorMode::kCreateFromTemplate && GetPropertyValueAsBool(kCloneContents);
  for (wxPropertyGridConstIterator it = GetIterator(wxPG_ITERATE_ALL); !it.AtEnd(); ++it) {
    const wxPGProperty& property = **it;
    const std::string name = property.GetName().utf8_string();
    if (!instruments::IsTopLevel(property) || name.starts_with(kDocumentPrefix) || name.starts_with(kWorkingPrefix)) continue;
    // The two states are collected even when disabled. ApplyCollective sets them and locks them in
    // one go, so skipping them would lose the state of a collective instrument.
    if (!property.IsEnabled() && name != kState && name != kExternalState) continue;
    const std::string value = ValueText(property);
    collected.values.push_back({name, value});
    // Flags derived from a value travel with it: a serial number "A17" adds InstrHasSerial "1", an
    // empty one adds "0". Likewise packaging "3" adds InstrIsContainer "1". If the source property
    // is skipped, its flag is too.
    if (name == "InstrSerial") collected.values.push_back({"InstrHasSerial", value.empty() ? "0" : "1"});
    if (name == kPackage) collected.values.push_back({"InstrIsContainer", value != "0" ? "1" : "0"});
  }
  // Cloned contents make the new record a parent; the row is asked again so that a template
  // without children never sets the flag.
  if (collected.clone_contents && row_.GetInteger("InstrHasChildren") != 0) {
    collected.values.push_back({"InstrHasChildren", "1"});
  }
  return collected;
}

void InstrumentPropGrid::DropText(const std::string& text) {
  const std::optional<std::int64_t> id = InstrumentIdOfDrop(text);
  // Text that yields no instrument id is ignored, and the current instrument stays.
  if (id) owner_.ShowInstrument(*id);
}

}  // namespace kelo::orlan::instruments
