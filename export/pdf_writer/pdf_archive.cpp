#include "export/pdf_writer/pdf_archive.h"

#include <optional>

#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_date.h"
#include "export/pdf_writer/pdf_object_dictionary_field.h"
#include "export/pdf_writer/pdf_object_dictionary_output_intent.h"
#include "export/pdf_writer/pdf_object_dictionary_page.h"
#include "export/pdf_writer/pdf_object_dictionary_signature.h"
#include "export/pdf_writer/pdf_object_filter_flate.h"
#include "export/pdf_writer/pdf_object_icc_profile.h"
#include "platform/atl/ccombstr.h"
#include "platform/text/code_page.h"

namespace kelo::pdf {
namespace {

// Printed, locked, never hidden: PDF/A allows no hidden annotation.
constexpr LONG kWidgetFlags = kAnnotationPrint | kAnnotationLocked;
// The document holds signatures; it may only be appended to.
constexpr LONG kSignatureFlags = 3;

bool Fail(std::string* error, const char* reason) {
  if (error != nullptr) *error = reason;
  return false;
}

// The session's name in the ANSI code page; none when it gives none.
std::optional<std::string> SessionName(ISecuritySession* session) {
  CComBSTR name;
  if (session == nullptr || FAILED(session->GetName(&name)) || name.m_str == nullptr) return std::nullopt;
  return kelo::text::FromUtf16(std::u16string_view(name.m_str, name.Length()));
}

}  // namespace

bool AddPdfA1Parts(CPdfDocument& document) {
  CPdfObjectDictionaryCatalog* catalog = document.GetCatalog();
  CManagedObjectPtr<CPdfObjectIccProfileResource> profile = new CPdfObjectIccProfileResource(kIccProfileSrgb);
  if (profile->IsEmpty()) return false;
  CManagedObjectPtr<CPdfObjectDictionaryOutputIntentPdfA1> intent = new CPdfObjectDictionaryOutputIntentPdfA1;
  return intent->SetProfile(profile, new CPdfObjectFilterFlate) && catalog->AddOutputIntent(intent) &&
         catalog->SetMarked();
}

bool AddSignatureField(CPdfDocument& document, ISecuritySession* session, const CPdfPrintTime& time,
                       std::string* error) {
  if (session == nullptr) return Fail(error, "no security session to sign with");
  CPdfObjectDictionaryPage* last_page = document.GetPage(-1);
  if (last_page == nullptr) return Fail(error, "the document has no page to carry the signature");
  CManagedObjectPtr<CPdfObjectDictionarySignatureMs> signature =
      new CPdfObjectDictionarySignatureMs(session, new CPdfObjectDate(time.local, time.offset_minutes));
  if (!signature->IsReady()) {
    return Fail(error, "the security session cannot sign: no signing key of sufficient length or no right to sign");
  }
  if (const std::optional<std::string> name = SessionName(session)) {
    signature->SetName(*name);
    signature->SetReason("KeloDesk Signature");
  }
  CManagedObjectPtr<CPdfObjectDictionaryFieldSignature> field = new CPdfObjectDictionaryFieldSignature;
  CManagedObjectPtr<CPdfObjectDictionaryAnnotationWidget> widget = new CPdfObjectDictionaryAnnotationWidget;
  const bool built = widget->SetFlags(kWidgetFlags) && widget->SetRect(new CPdfObjectArrayRectangle(LONG{0}, LONG{0}, LONG{0}, LONG{0})) &&
                     widget->SetPage(last_page) && widget->SetParent(field) && field->SetFieldFlags(1) &&
                     field->SetFieldName("Signature") && field->AddKid(widget) &&
                     field->SetValue(signature, kEntryIndirect);
  if (!built) return Fail(error, "the signature field could not be built");
  CPdfObjectDictionaryInteractiveForm* form = document.GetInteractiveForm();
  if (!form->AddField(field) || !form->SetSigFlags(kSignatureFlags) || !document.AddObject(signature)) {
    return Fail(error, "the signature field could not be added to the form");
  }
  return true;
}

}  // namespace kelo::pdf
