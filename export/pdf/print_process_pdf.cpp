/*
 * Turns one record into a PDF document and, when the job names a path, into a file. SetSettings
 * binds the job, loads the options, rebuilds the layout and fixes the page orientation, so it has
 * to come before Run; a session for signing must also be set by then. Run has the base class print
 * the pages into a sink that moves finished ones into the document, then adds metadata, identifier
 * and signature field, and writes last. PreparePage and GetCaption give the base class the sizes,
 * fonts and texts. The text resources outlive a single record and are adjusted for each one.
 */
#include "export/pdf/print_process_pdf.h"

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/system/file_helpers.h"
#include "engines/export/export_interfaces.h"
#include "export/layout/render_style_font.h"
#include "export/layout/render_target.h"
#include "export/pdf/pdf_export_strings.h"
#include "export/pdf/reg_export_pdf.h"
#include "export/pdf_writer/font_discovery.h"
#include "export/pdf_writer/pdf_archive.h"
#include "export/pdf_writer/pdf_document.h"
#include "export/pdf_writer/pdf_document_metadata.h"
#include "export/pdf_writer/render_target_pdf_font_true_type.h"
#include "export/stages/print_chart_source_view.h"
#include "export/stages/record_layouts.h"
#include "platform/com/guid_text.h"
#include "store/kelo_store_clearing.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_record.h"

namespace kelo::exports::pdf {

using kelo::store::CKeloStoreClearing;
using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreRecord;
using kelo::security::ISecuritySession;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CFileHelpers;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using layout::CRenderRectangle;
using layout::CRenderStyleFont;
using layout::PrintCaption;

// The string ids of the caption kinds 1 to 12.
constexpr UINT kCaptionIds[] = {2100, 2200, 2300, 2600, 3000, 3001, 1010, 3003, 4000, 4001, 1000, 1015};
// The first title line of a record's stages, and what follows it for a
// record that nobody released.
constexpr UINT kTitleParameters = 1006;
constexpr UINT kTitleNotReleased = 1016;

CString ModuleText(UINT id) { return CString(kelo::com::LoadString(id).c_str()); }

// Whether the record's release is written: who released it and when.
bool IsReleased(const CKeloStorage& record) {
  CKeloStoreRecord store(record);
  // A missing link ends the chain with null: no node gives no device, no device gives no clearing,
  // and the record then counts as not released.
  CManagedObjectPtr<CKeloStoreDevice> device = store.HasNode() ? store.GetDevice() : nullptr;
  CManagedObjectPtr<CKeloStoreClearing> clearing = device ? device->GetClearing(false, false) : nullptr;
  // The release state alone is not enough; a clearing without the name of the person who released
  // it still counts as not released.
  return clearing && clearing->IsReleased() && !clearing->GetPropertyText(CKeloStoreClearing::RELEASED_BY).IsEmpty();
}

// Variants 0 to 3, the same numbers that name the registry values read by
// CRegExportPdf::GetFontFileName.
constexpr ULONG kFontVariants = 4;

// Each laid-out page becomes a page of the document.
class CDocumentPages : public layout::CPrintPageSink {
 public:
  CDocumentPages(kelo::pdf::CRenderTargetPdf& target, kelo::pdf::CPdfDocument& document,
                 const CRenderRectangle& rectangle)
      : target_(target), document_(document), rectangle_(rectangle) {}

  bool BeginPage(ULONG) override {
    if (!target_.NewPage()) return false;
    target_.SetPageRectangle(rectangle_);
    return true;
  }
  // A page with a negative result is dropped without setting lost_, because Run checks the last
  // page's result itself. lost_ covers the other case: the page was drawn well but the document
  // did not take it.
  void EndPage(ULONG, LONG result) override {
    if (result < 0) return;
    if (target_.AddPageTo(document_))
      ++added_;
    else
      lost_ = true;
  }
  ULONG added() const { return added_; }
  // A drawn page did not reach the document.
  bool lost() const { return lost_; }

 private:
  // The target and the document are borrowed from Run, where both are declared before this sink
  // and so outlive it.
  kelo::pdf::CRenderTargetPdf& target_;
  kelo::pdf::CPdfDocument& document_;
  const CRenderRectangle rectangle_;
  ULONG added_ = 0;
  bool lost_ = false;
};

// Pages are laid out in hundredths of an inch; the chart's picture is drawn
// finer than that.
constexpr LONG kUnitsPerInch = 100;
// Twice the page's 100 units per inch, so a picture 600 units wide is drawn 1200 dots wide.
constexpr LONG kChartPictureDpi = 200;

// A new GUID as 32 upper-case hexadecimal digits; empty when none is made.
std::string NewIdentifier() {
  GUID guid{};
  if (FAILED(CoCreateGuid(&guid))) return std::string();
  // The text form of a GUID has 38 characters, two braces and four hyphens among them; with the
  // terminator it needs 39 of these 40 places. Dropping the braces and hyphens below leaves the 32
  // digits.
  char16_t text[40] = {};
  if (StringFromGUID2(guid, text, 40) == 0) return std::string();
  std::string digits;
  for (const char16_t* at = text; *at; ++at) {
    if (*at == u'{' || *at == u'}' || *at == u'-') continue;
    const char c = static_cast<char>(*at);
    digits += (c >= 'a' && c <= 'f') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return digits;
}

}  // namespace

CPrintProcessPdf::CPrintProcessPdf() {
  resources_ = MakeManaged<layout::CPrintResources>();
  // The table supplies just the ids here. The texts come from LoadString, so they can be those of
  // another language than the table's French.
  for (const kelo::com::StringEntry& entry : kPdfExportStrings)
    resources_->SetString(static_cast<LONG>(entry.id), ModuleText(entry.id));
  // The member and the named object are the same resources, which lets SetSettings change the
  // title text later without registering them again.
  SetNamedObject(layout::kPrintResourcesName, resources_);
  // The record's chart as the chart view draws it; without the control no chart page.
  SetNamedObject(layout::kPrintChartSourceName,
                 MakeManaged<layout::CPrintChartSourceView>(kUnitsPerInch, kChartPictureDpi));
}

CPrintProcessPdf::~CPrintProcessPdf() = default;

// The base class goes first because GetSettings and GetRecord below depend on what it binds; when
// it refuses the object, options, stages and orientation stay as they were.
bool CPrintProcessPdf::SetSettings(IUnknown* object) {
  if (!CPrintProcess::SetSettings(object)) return false;
  settings_.LoadFromStorage(GetSettings());
  // Every export starts from an empty layout of its own record.
  ClearStages();
  // A printout of a record nobody released says so in every page's title,
  // so that it is never taken for a released one.
  const CString parameters = ModuleText(kTitleParameters);
  // The text is set in both cases because the resources are kept between records: after an
  // unreleased one the title part reads "Paramètres (non libéré) " in French, and a released
  // record must get the plain "Paramètres " back.
  resources_->SetString(kTitleParameters, IsReleased(GetRecord()) ? parameters
                                                                   : parameters + ModuleText(kTitleNotReleased));
  layout::RecordLayoutOptions options;
  options.values = settings_.PrintMeasuredValues != 0;
  // Run picks the page rectangle from this flag, so the layout and the paper orientation are
  // decided together here.
  landscape_ = layout::BuildRecordLayout(*this, options) != layout::RecordLayoutKind::kEvidenceOfTraining;
  return true;
}

CString CPrintProcessPdf::GetCaption(PrintCaption kind) {
  // Caption kinds count from 1: kind 1 takes index 0 (id 2100), kind 12 takes index 11 (id 1015).
  // Kind 0 or one past 12 falls outside the table and gives an empty text, so a new kind needs its
  // id at the matching place.
  const int index = static_cast<int>(kind) - 1;
  if (index < 0 || index >= static_cast<int>(std::size(kCaptionIds))) return CString();
  return CString(kelo::com::LoadString(kCaptionIds[index]).c_str());
}

bool CPrintProcessPdf::PreparePage(ULONG, layout::CRenderTarget* target, const CRenderRectangle& rectangle) {
  const LONG width = rectangle.GetRight() - rectangle.GetLeft();
  const LONG height = rectangle.GetBottom() - rectangle.GetTop();
  // A landscape page 1169 wide gives 1169 / 100 = 11, a portrait page 1169 high gives 1169 / 80 =
  // 14.
  const LONG em = IsPortrait() ? height / 80 : width / 100;
  // The title is 1.2 times the text size, taken from the page size and not from the rounded em:
  // landscape gives 1402 / 100 = 14, where 11 * 120 / 100 would give 13.
  const LONG title = IsPortrait() ? height * 120 / 100 / 80 : width * 120 / 100 / 100;
  SetNamedValue(layout::kValueEm, em);
  // A quarter of em, but at least 2: em 11 gives 2, em 14 gives 3.
  SetNamedValue(layout::kValuePadding, em / 4 > 2 ? em / 4 : 2);
  // Without a target there is nothing to hold fonts, but the two values above are already set for
  // the layout.
  if (target == nullptr) return true;
  const struct {
    const char* name;
    const char* face;
    LONG size;
    ULONG flags;
  } kStyles[] = {
      {layout::kFontContent, "Helvetica", em, 0},
      {layout::kFontContentBold, "Helvetica", em, layout::kFontBold},
      {layout::kFontFixedContent, "Courier", em, 0},
      {layout::kFontTitle, "Helvetica", title, 0},
      {layout::kFontTitleBold, "Helvetica", title, layout::kFontBold},
  };
  // The first page decides the styles of the whole document.
  for (const auto& style : kStyles) {
    // Integer division makes the size 0 on a very small page, for example one less than 100 units
    // wide in landscape. Such a style is left unset, so a later, larger page can still define it.
    if (style.size == 0 || target->GetNamedObject(style.name) != nullptr) continue;
    target->SetNamedObject(style.name, MakeManaged<CRenderStyleFont>(style.face, style.size, style.flags));
  }
  return true;
}

// The local pointer starts as null and stays so when the interface is not offered; the assignment
// then drops a session held from an earlier call.
void CPrintProcessPdf::SetSecuritySession(IUnknown* object) {
  CComPtr<ISecuritySession> session;
  if (object != nullptr) object->QueryInterface(ISecuritySession::kIid, reinterpret_cast<void**>(&session));
  session_ = session;
}

std::string CPrintProcessPdf::GetOutputPath() const {
  if (!GetSettings().IsValid()) return std::string();
  const CKeloProperty path = GetSettings().GetProperty(kJobStoragePathProperty, sofNoCreate);
  if (!path.IsValid()) return std::string();
  return path.Build().GetString();
}

// The page count and last result are filled in before the first early return, so the caller gets
// them for a failed run too. The steps that follow stop at the first failure, and the file is
// written last, so a failure before that leaves the target path untouched.
PdfRunResult CPrintProcessPdf::Run() {
  PdfRunResult result;
  const CRenderRectangle page = landscape_ ? kLandscapePage : kPortraitPage;
  kelo::pdf::CPdfDocument document;
  CManagedObjectPtr<kelo::pdf::CRenderTargetPdfFontTrueType> target =
      MakeManaged<kelo::pdf::CRenderTargetPdfFontTrueType>();
  // The font files are named before printing starts, since the pages are drawn with them. A
  // variant that is not configured passes an empty name.
  for (ULONG variant = 0; variant < kFontVariants; ++variant)
    target->SetFontFileName(static_cast<int>(variant), CRegExportPdf::GetFontFileName(variant));

  CDocumentPages pages(*target, document, page);
  const layout::CPrintRun run = PrintPages(target, page, &pages);
  result.last_page_result = run.last_result;
  result.pages = pages.added();
  const std::string path = GetOutputPath();
  // Each test catches a different gap: the run ended before the last page, the last page failed, a
  // drawn page was not taken over, or no page came out at all.
  if (run.end != layout::CPrintRun::End::kLastPage || run.last_result < 0 || pages.lost() || pages.added() == 0) {
    // Without a path no file was expected, so the error stays empty and the caller has to look at
    // the page result and count.
    if (!path.empty()) result.error = "the record gave no complete printout";
    return result;
  }
  const kelo::pdf::CPdfPrintTime time = kelo::pdf::CPdfPrintTime::Now();
  // These parts are added even when there is no path, so a failure here is reported in that case
  // as well.
  if (!WriteMetadata(document, time) || !kelo::pdf::AddPdfA1Parts(document) || !AddFileIdentifier(document)) {
    result.error = "the document could not be described";
    return result;
  }
  // A document that was asked to be signed is never written unsigned.
  if (session_ && !kelo::pdf::AddSignatureField(document, session_.Get(), time, &result.error)) return result;
  // The regular end of a run without a path: the document was built and described, then is
  // discarded, with written false and error empty.
  if (path.empty()) return result;
  CFileHelpers::CreateFolderPath(path.c_str(), true);
  result.written = kelo::pdf::WriteDocumentFile(document, path, &result.error);
  // Keeps the writer's own reason when it gave one.
  if (!result.written && result.error.empty()) result.error = "the document could not be written to " + path;
  return result;
}

// Both descriptions are filled from one metadata object because PDF/A expects the information
// dictionary and the XMP packet to agree. The time is the one Run also hands to the signature
// field.
bool CPrintProcessPdf::WriteMetadata(kelo::pdf::CPdfDocument& document, const kelo::pdf::CPdfPrintTime& time) {
  kelo::pdf::CPdfDocumentMetadata metadata;
  metadata.record = GetRecord();
  metadata.SetSession(session_.Get());
  metadata.time = time;
  return kelo::pdf::WriteDocumentInformation(document, metadata) && kelo::pdf::WriteMetadata(document, metadata);
}

// PDF/A requires a file identifier in the trailer, which consists of two strings. If either GUID
// cannot be made, this fails and Run writes no file.
bool CPrintProcessPdf::AddFileIdentifier(kelo::pdf::CPdfDocument& document) {
  const std::string first = NewIdentifier();
  const std::string second = NewIdentifier();
  if (first.empty() || second.empty()) return false;
  kelo::pdf::CPdfTrailerSection* trailer = document.GetTrailer();
  return trailer != nullptr && trailer->SetId(first.c_str(), second.c_str());
}

}  // namespace kelo::exports::pdf
