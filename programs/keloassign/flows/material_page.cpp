// The frame's material page: the search of the controller's materials, the
// transfer of a result into the assigned list (double click or drop), the
// editing of a listed material's parameters, and the lookup of a scanned
// product code, all over request 252.
#include <wx/choice.h>
#include <wx/dataview.h>
#include <wx/dnd.h>
#include <wx/hyperlink.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>

#include "programs/keloassign/core/client_log.h"
#include "programs/keloassign/documents/hibc_code.h"
#include "programs/keloassign/documents/reply_documents.h"
#include "programs/keloassign/flows/material_jobs.h"
#include "programs/keloassign/window/client_frame.h"
#include "programs/keloassign/window/material_dialog.h"
#include "programs/keloassign/window/window_ids.h"
#include "kits/companion/wire/request_codes.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::Tr;
using kelo::ui::TrUtf8;

constexpr std::size_t kMaterialAnswerLimit = 2097152;
constexpr std::uint64_t kMaterialWaitMs = 5000;
// The position of the entry in the kind choice; any other position searches by manufacturer name.
// Reordering the choice changes what is searched.
constexpr int kSearchByDescription = 0;
const wxSize kMaterialDialogSize(400, 277);

// Translates both texts itself, so callers pass the untranslated ones.
void Box(wxWindow* parent, const char* text, const char* title, UINT type) {
  kelo::ui::ShowMessageBox(parent, TrUtf8(text), TrUtf8(title), type);
}

// The material is the third element of a check document, as nested data. Null when the element is
// missing, holds something else or is an empty pointer. The result belongs to `data` and is valid
// only as long as `data` keeps it.
const CKeloData* MaterialOf(const CKeloData& data) {
  const kelo::controller::KeloElement* element = data.At(2);
  const auto* nested = element ? std::get_if<std::shared_ptr<const CKeloData>>(&element->value) : nullptr;
  return nested && *nested ? nested->get() : nullptr;
}

std::string Trimmed(const wxString& text) {
  wxString trimmed = text;
  trimmed.Trim(true).Trim(false);
  return trimmed.utf8_string();
}

// Drops on the assigned list: the dragged row's job text.
class CMaterialDropTarget : public wxTextDropTarget {
 public:
  explicit CMaterialDropTarget(CClientFrame& frame) : frame_(frame) {}
  // The dropped text may come from anywhere; AddMaterialFromJob parses it and reports what it
  // cannot read.
  bool OnDropText(wxCoord, wxCoord, const wxString& text) override {
    return frame_.AddMaterialFromJob(text.utf8_string());
  }

 private:
  CClientFrame& frame_;
};

}  // namespace

// Three results must be told apart: none means no connection, even after an attempt to connect; an
// empty string means that the request was made but brought no answer; anything else is the answer
// as UTF-8. Callers report the first as a failed connection and pass the others on to be read.
std::optional<std::string> CClientFrame::RequestMaterialData(const std::string& job) {
  if (connection_ == nullptr || !connection_->connected()) (void)ConnectController(true, values_, false);
  // Checked afresh instead of trusting the attempt above, whose result is dropped.
  if (connection_ == nullptr || !connection_->connected()) return std::nullopt;
  const RequestOutcome outcome = connection_->Request(kelo::controller::kMaterialData, kelo::text::Utf8ToUtf16(job),
                                                      kMaterialAnswerLimit, kMaterialWaitMs);
  if (outcome.kind == RequestOutcome::Kind::kAnswer) return kelo::text::Utf16ToUtf8(outcome.text);
  LogFailure("material request", outcome.reason);
  return std::string();
}

// Looks up windows and uses the tree, so both must exist before it is called. Enter in the search
// field and its search button lead to the same handler.
void CClientFrame::BindMaterialPage() {
  Bind(wxEVT_TEXT_ENTER, &CClientFrame::OnMaterialSearch, this, ids::kMaterialSearch);
  Bind(wxEVT_SEARCH, &CClientFrame::OnMaterialSearch, this, ids::kMaterialSearch);
  Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CClientFrame::OnMaterialActivated, this, ids::kResultList);
  Bind(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, &CClientFrame::OnMaterialBeginDrag, this, ids::kResultList);
  Bind(wxEVT_TEXT_ENTER, &CClientFrame::OnMaterialScan, this, ids::kMaterialField);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnEditProductParameters(); }, ids::kMenuEdit);
  // The tree owns its drop target.
  material_tree_->SetDropTarget(std::make_unique<CMaterialDropTarget>(*this).release());
  // The text format matches what OnMaterialBeginDrag supplies and what the drop target accepts.
  static_cast<wxDataViewCtrl*>(FindWindow(ids::kResultList))->EnableDragSource(wxDF_UNICODETEXT);
}

// Old results go first, so that a failed search does not leave the hits of an earlier one on show.
void CClientFrame::OnMaterialSearch(wxCommandEvent& event) {
  event.Skip();
  material_results_->Clear();
  // Enter and the search button both end here, and message boxes can let further events in; the
  // flag keeps a second request from starting inside the first.
  if (searching_materials_) return;
  searching_materials_ = true;
  const int kind = static_cast<wxChoice*>(FindWindow(ids::kMaterialKind))->GetSelection();
  const std::string text = Trimmed(static_cast<wxSearchCtrl*>(FindWindow(ids::kMaterialSearch))->GetValue());
  if (kind != wxNOT_FOUND) {
    const bool by_description = kind == kSearchByDescription;
    // Option "8" searches by description and "9" by manufacturer name. The typed text fills the
    // matching placeholder and the others stay unfilled.
    const std::string job = MaterialJobText({{kOptionPlaceholder, by_description ? "8" : "9"},
                                             {by_description ? kDescriptionPlaceholder : kManNamePlaceholder, text}});
    const std::optional<std::string> reply = RequestMaterialData(job);
    CKeloData data;
    if (!reply)
      Box(this, "Network error when searching", "Message", kelo::ui::MB_OK);
    else if (!ReadMaterialCheck(*reply, data))
      Box(this, "Error getting material data", "Error", kelo::ui::MB_ICONERROR);
    else
      ListSearchResults(data);
  }
  // Nothing between setting and clearing the flag returns early. A return added there would block
  // searching for the rest of the session.
  searching_materials_ = false;
  material_field_->SetFocus();
}

// Materials start at the third element; elements without nested data are skipped.
void CClientFrame::ListSearchResults(const CKeloData& data) {
  for (std::size_t at = 2; at < data.Count(); ++at) {
    const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&data.At(at)->value);
    if (nested == nullptr || !*nested) continue;
    const CKeloData& material = **nested;
    // The option belongs to the whole answer and not to the single material, so it is copied into
    // the key of each result.
    const std::string key =
        JoinMaterialKey({material.GetValue("MatID"), data.GetValue("option"), material.GetValue("format"),
                         material.GetValue("ManufacturerID"), material.GetValue("ManufacturerCode"),
                         material.GetValue("ManufacturerLink")});
    // The first field carries the key, which is read back through the row's id when the row is
    // transferred, dragged or edited.
    RowData row;
    row.fields[0] = key;
    material_results_->Add(nullptr, {material.GetValue("MatDescription"), material.GetValue("ManufacturerName")},
                           {kImageLeaf, -1}, std::move(row));
  }
}

// Writes a row as the same kind of document that the controller answers with, so ReadMaterialCheck
// can read it again. Double click, drag and edit all go through it.
std::string CClientFrame::JobOfRow(const TreeRow& row) const {
  return MaterialJobText(RowJobValues(SplitMaterialKey(row.data.id()), row.texts[0], row.texts[1]));
}

void CClientFrame::OnMaterialActivated(wxDataViewEvent& event) {
  const TreeRow* row = CTreeRowsModel::RowOf(event.GetItem());
  // A double click takes the same way as a drop: the row becomes job text and is parsed again, so
  // both follow the same rules.
  if (row != nullptr) (void)AddMaterialFromJob(JobOfRow(*row));
  // Sending is possible as soon as one of the two lists has a row, the same condition that
  // OnSendAndClose tests.
  EnableSendButtons(!assignment_rows_->Empty() || !material_rows_->Empty());
  material_field_->SetFocus();
}

void CClientFrame::OnMaterialBeginDrag(wxDataViewEvent& event) {
  const TreeRow* row = CTreeRowsModel::RowOf(event.GetItem());
  // A drag that starts beside the rows has nothing to carry and is refused.
  if (row == nullptr) {
    event.Veto();
    return;
  }
  // The drag owns its data.
  event.SetDataObject(std::make_unique<wxTextDataObject>(wxString::FromUTF8(JobOfRow(*row))).release());
  // Copy only: the dragged result stays in the result list.
  event.SetDragFlags(wxDrag_CopyOnly);
}

// Returns true for unreadable text as well, since the box has already told the user and the drop
// counts as handled. The material is tested here because AddMaterial dereferences it unchecked.
bool CClientFrame::AddMaterialFromJob(const std::string& job) {
  CKeloData data;
  if (!ReadMaterialCheck(job, data) || MaterialOf(data) == nullptr) {
    Box(this, "Drag and drop error", "Error", kelo::ui::MB_ICONERROR);
    return true;
  }
  AddMaterial(data);
  EnableSendButtons(!assignment_rows_->Empty() || !material_rows_->Empty());
  return true;
}

// Needs data for which MaterialOf is not null. A material already listed is left as it stands,
// found by its MatID alone: the same id with another option or link adds no second row and does
// not change the product shown.
void CClientFrame::AddMaterial(const CKeloData& data) {
  const CKeloData& material = *MaterialOf(data);
  const std::string mat_id = material.GetValue("MatID");
  for (const auto& row : material_rows_->rows())
    if (SplitMaterialKey(row->data.id()).mat_id == mat_id) return;
  RowData key;
  key.fields[0] = JoinMaterialKey({mat_id, data.GetValue("option"), material.GetValue("format"),
                                   material.GetValue("ManufacturerID"), material.GetValue("ManufacturerCode"),
                                   material.GetValue("ManufacturerLink")});
  TreeRow* row = material_rows_->Add(nullptr, {material.GetValue("MatDescription"), material.GetValue("ManufacturerName")},
                                     {kImageLeaf, -1}, std::move(key));
  ShowProductInfo(*row);
}

// The labels show one material at a time. The description label also keeps its MatID as window
// name, and OnEditProductParameters finds the row to edit by that name, so the name must be set
// together with the label.
void CClientFrame::ShowProductInfo(const TreeRow& row) {
  const MaterialKey key = SplitMaterialKey(row.data.id());
  wxWindow* description = FindWindow(ids::kDescriptionLabel);
  description->SetLabel(wxString::FromUTF8(row.texts[0]));
  description->SetName(wxString::FromUTF8(key.mat_id));
  FindWindow(ids::kManufacturerLabel)->SetLabel(wxString::FromUTF8(row.texts[1]));
  FindWindow(ids::kCodeLabel)->SetLabel(wxString::FromUTF8(key.manufacturer_code));
  auto* link = static_cast<wxHyperlinkCtrl*>(FindWindow(ids::kLink));
  link->Freeze();
  link->SetLabel(wxString::FromUTF8(key.link));
  link->SetURL(wxString::FromUTF8(key.link));
  link->Thaw();
}

// Edits the product that the labels show, not the selected row. An empty description means that
// none is shown.
void CClientFrame::OnEditProductParameters() {
  wxWindow* description = FindWindow(ids::kDescriptionLabel);
  if (description->GetLabel().empty()) return;
  TreeRow* edited = nullptr;
  for (const auto& row : material_rows_->rows())
    if (SplitMaterialKey(row->data.id()).mat_id == description->GetName().utf8_string()) edited = row.get();
  // The product shown is not in the assigned list, so there is no row to edit.
  if (edited == nullptr) return;
  const MaterialKey key = SplitMaterialKey(edited->data.id());
  CKeloData data;
  // No request yet: the row is written as job text and read back because the dialog takes its
  // values in that form.
  if (!ReadMaterialCheck(JobOfRow(*edited), data) || MaterialOf(data) == nullptr) {
    Box(this, "Error getting assignment data", "Error", kelo::ui::MB_ICONERROR);
    material_field_->SetFocus();
    return;
  }
  const std::optional<CKeloData> entered = AskMaterialParameters(data, TrUtf8("Edit product parameters"));
  if (entered) {
    // A typed manufacturer code is kept for the HIBC format only; other formats get the fixed
    // value, both in the request and in the row's new key.
    const std::string code = key.format == kHibcFormat ? entered->GetValue("ManufacturerCode") : kNoMaterialFormat;
    // Option "7" saves changes to a known material. Its MatID, format and ManufacturerID come from
    // the key, since the dialog's answer supplies just the description, name, link and code.
    MaterialValues values = {{kOptionPlaceholder, "7"},
                             {kFormatPlaceholder, key.format},
                             {kMatIdPlaceholder, key.mat_id},
                             {kManIdPlaceholder, key.manufacturer_id},
                             {kDescriptionPlaceholder, entered->GetValue("MatDescription")},
                             {kManNamePlaceholder, entered->GetValue("ManufacturerName")},
                             {kManLinkPlaceholder, entered->GetValue("ManufacturerLink")},
                             {kManCodePlaceholder, code}};
    const std::optional<std::string> reply = RequestMaterialData(MaterialJobText(values));
    // The row changes in the last branch only, after a confirmed store; a failure leaves list and
    // labels on the old values.
    if (!reply) {
      Box(this, "Network error when saving material data.", "Error", kelo::ui::MB_OK);
    } else if (!MaterialStored(*reply, StoredWordOf(*reply))) {
      Box(this, "Database error when saving material data.", "Error", kelo::ui::MB_OK);
    } else {
      // The new key carries option "3", the value LookUpMaterial treats as a known material. The
      // MatID stays, so the duplicate check and the search by window name still find the row.
      edited->data.fields[0] = JoinMaterialKey({key.mat_id, "3", key.format, key.manufacturer_id, code,
                                                entered->GetValue("ManufacturerLink")});
      edited->texts = {entered->GetValue("MatDescription"), entered->GetValue("ManufacturerName")};
      material_rows_->Changed(edited);
      ShowProductInfo(*edited);
    }
  }
  material_field_->SetFocus();
}

// None means that the reply is no readable document, and MaterialStored then compares the raw text
// instead.
std::optional<std::string> CClientFrame::StoredWordOf(const std::string& reply) {
  CKeloData answer;
  if (!ReadMaterialCheck(reply, answer)) return std::nullopt;
  return answer.GetValue("error");
}

// Returns a copy of what was entered, as the dialog ends with this call; none when it was not
// closed with OK.
std::optional<CKeloData> CClientFrame::AskMaterialParameters(const CKeloData& data, const std::string& header) {
  CMaterialDialog dialog(this, data, header);
  dialog.SetTitle(Tr("Edit product parameters"));
  dialog.SetSize(kMaterialDialogSize);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.data();
}

// The field is emptied whatever the lookup brought, ready for the next scan. The flag keeps a scan
// that arrives during the lookup, for instance while a dialog is open, from starting another.
void CClientFrame::OnMaterialScan(wxCommandEvent& event) {
  event.Skip();
  if (!scanning_material_) {
    scanning_material_ = true;
    LookUpMaterial(Trimmed(material_field_->GetValue()));
    scanning_material_ = false;
  }
  material_field_->Clear();
  EnableSendButtons(!assignment_rows_->Empty() || !material_rows_->Empty());
}

// Asks the controller about the scanned code with option "1". An answer with option "3" is listed
// at once; any other has the user enter the parameters and must be stored first.
void CClientFrame::LookUpMaterial(const std::string& code) {
  const CHibcCode hibc(code);
  // A valid HIBC code is cut down to labeler and product number, so packs of one product that
  // differ in the rest of the code are looked up alike: labeler "E234" and product "567" give
  // "+E234567". Other codes are sent as scanned.
  const std::string scan_code = hibc.valid() ? "+" + hibc.labeler_code() + hibc.product_number() : code;
  MaterialValues lookup = {{kOptionPlaceholder, "1"}, {kFormatPlaceholder, hibc.format()},
                           {kScanCodePlaceholder, scan_code}};
  // Without a valid HIBC code there is no labeler to send, and the placeholder stays unfilled.
  if (hibc.valid()) lookup[kManCodePlaceholder] = hibc.labeler_code();
  const std::optional<std::string> reply = RequestMaterialData(MaterialJobText(lookup));
  if (!reply) {
    Box(this, "Error when checking barcode", "Error", kelo::ui::MB_OK);
    return;
  }
  CKeloData answer;
  if (!ReadMaterialCheck(*reply, answer) || MaterialOf(answer) == nullptr) {
    Box(this, "Error getting assignment data", "Error", kelo::ui::MB_ICONERROR);
    return;
  }
  // The store runs only for a material not yet known, and a false result ends the lookup with
  // nothing listed.
  if (answer.GetValue("option") != "3" && !StoreNewMaterial(answer, scan_code)) return;
  // The answer still has a material here: it was tested above, and StoreNewMaterial replaces it
  // only with one that has a material too.
  AddMaterial(answer);
}

// True only after a confirmed store; `answer` then holds the material to list. On false it is
// unchanged.
bool CClientFrame::StoreNewMaterial(CKeloData& answer, const std::string& scan_code) {
  const std::optional<CKeloData> entered = AskMaterialParameters(
      answer, TrUtf8("Product not found.") + "\n" + TrUtf8("Please edit parameters manually."));
  if (!entered) return false;
  // Points into `answer`, so it must not be used once `answer` is replaced at the end.
  const CKeloData& material = *MaterialOf(answer);
  const std::string format = material.GetValue("format");
  // Option "6" stores a new material. Format and ManufacturerID come from the lookup, the rest
  // from the user and the scan; no MatID is filled in.
  const MaterialValues store = {
      {kOptionPlaceholder, "6"},
      {kFormatPlaceholder, format},
      {kScanCodePlaceholder, scan_code},
      {kDescriptionPlaceholder, entered->GetValue("MatDescription")},
      {kManIdPlaceholder, material.GetValue("ManufacturerID")},
      {kManCodePlaceholder, format == kHibcFormat ? entered->GetValue("ManufacturerCode") : kNoMaterialFormat},
      {kManNamePlaceholder, entered->GetValue("ManufacturerName")},
      {kManLinkPlaceholder, entered->GetValue("ManufacturerLink")}};
  const std::optional<std::string> reply = RequestMaterialData(MaterialJobText(store));
  if (!reply) return false;
  CKeloData stored;
  const bool read = ReadMaterialCheck(*reply, stored);
  // The attribute is passed on only if the reply could be read. Otherwise the raw text decides, so
  // a bare confirmation word counts as stored although it is no document.
  if (!MaterialStored(*reply, read ? std::optional<std::string>(stored.GetValue("error")) : std::nullopt)) {
    if (!read) Box(this, "Error getting assignment data", "Error", kelo::ui::MB_ICONERROR);
    Box(this, "A database error occured when trying to insert material data.\nMaterial parameters could not be saved.",
        "Message", kelo::ui::MB_OK);
    return false;
  }
  // A raw confirmation carries no material: the looked-up one is listed.
  if (read && MaterialOf(stored) != nullptr) answer = std::move(stored);
  return true;
}

}  // namespace kelo::assign
