/*
 * Completes a PDF document for archiving and puts it on disk. One step adds the colour profile and
 * the marking to the catalog, another hangs a signature on the last page and registers it with the
 * form, and the last writes the document to a file. Pages must exist before the signature field is
 * added, and both additions must come before writing. Signing and writing failures return false
 * with a reason for the caller.
 */
#include "export/pdf_writer/pdf_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "export/pdf_writer/pdf_object_array.h"
#include "export/pdf_writer/pdf_object_date.h"
#include "export/pdf_writer/pdf_object_dictionary_field.h"
#include "export/pdf_writer/pdf_object_dictionary_output_intent.h"
#include "export/pdf_writer/pdf_object_dictionary_page.h"
#include "export/pdf_writer/pdf_object_dictionary_signature.h"
#include "export/pdf_writer/pdf_object_filter_flate.h"
#include "export/pdf_writer/pdf_object_icc_profile.h"
#include "export/pdf_writer/pdf_spout_file.h"
#include "platform/atl/ccombstr.h"
#include "platform/text/code_page.h"

namespace kelo::pdf {

using kelo::security::ISecuritySession;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Printed, locked, never hidden: PDF/A allows no hidden annotation.
constexpr LONG kWidgetFlags = kAnnotationPrint | kAnnotationLocked;
// The document holds signatures; it may only be appended to.
constexpr LONG kSignatureFlags = 3;

// Returns false so that callers can set the reason and leave in one statement; a null error
// pointer is allowed.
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
  CManagedObjectPtr<CPdfObjectIccProfileResource> profile = MakeManaged<CPdfObjectIccProfileResource>(kIccProfileSrgb);
  // An empty profile is refused before the catalog is touched.
  if (profile->IsEmpty()) return false;
  CManagedObjectPtr<CPdfObjectDictionaryOutputIntentPdfA1> intent = MakeManaged<CPdfObjectDictionaryOutputIntentPdfA1>();
  return intent->SetProfile(profile, MakeManaged<CPdfObjectFilterFlate>()) && catalog->AddOutputIntent(intent) &&
         catalog->SetMarked();
}

bool AddSignatureField(CPdfDocument& document, ISecuritySession* session, const CPdfPrintTime& time,
                       std::string* error) {
  if (session == nullptr) return Fail(error, "no security session to sign with");
  CPdfObjectDictionaryPage* last_page = document.GetPage(-1);
  if (last_page == nullptr) return Fail(error, "the document has no page to carry the signature");
  CManagedObjectPtr<CPdfObjectDictionarySignatureMs> signature =
      MakeManaged<CPdfObjectDictionarySignatureMs>(session, MakeManaged<CPdfObjectDate>(time.local, time.offset_minutes));
  // Checked before any field is built, so a session that cannot sign leaves the form unchanged.
  if (!signature->IsReady()) {
    return Fail(error, "the security session cannot sign: no signing key of sufficient length or no right to sign");
  }
  // A session without a name still signs; the signature then carries neither name nor reason.
  if (const std::optional<std::string> name = SessionName(session)) {
    signature->SetName(*name);
    signature->SetReason("KeloDesk Signature");
  }
  CManagedObjectPtr<CPdfObjectDictionaryFieldSignatureWidget> field = MakeManaged<CPdfObjectDictionaryFieldSignatureWidget>();
  // The rectangle has no area, so the widget belongs to the last page but shows nothing there. The
  // value is set as an indirect entry, which is why the signature is also added to the document as
  // an object of its own below.
  const bool built = field->SetFieldFlags(1) && field->SetFieldName("Signature") &&
                     field->SetValue(signature, kEntryIndirect) && field->SetFlags(kWidgetFlags) &&
                     field->SetRect(MakeManaged<CPdfObjectArrayRectangle>(LONG{0}, LONG{0}, LONG{0}, LONG{0})) &&
                     field->SetPage(last_page);
  if (!built) return Fail(error, "the signature field could not be built");
  CPdfObjectDictionaryInteractiveForm* form = document.GetInteractiveForm();
  if (!form->AddField(field) || !form->SetSigFlags(kSignatureFlags) || !document.AddObject(signature)) {
    return Fail(error, "the signature field could not be added to the form");
  }
  return true;
}

bool WriteDocumentFile(CPdfDocument& document, const std::string& path, std::string* error) {
  // mkostemp replaces the six X in place, so partial then holds the real name. Being in the
  // target's directory keeps both names on one file system, which rename needs.
  std::string partial = path + ".partial-XXXXXX";
  const int descriptor = ::mkostemp(partial.data(), O_CLOEXEC);
  if (descriptor < 0) return Fail(error, "the temporary file beside the document cannot be made");
  // As any file the program makes: readable by others, written by its owner.
  bool written = ::fchmod(descriptor, 0644) == 0;
  {
    // The block ends the spout's life before the descriptor is synced and closed.
    CPdfSpoutFile spout(descriptor, false);
    written = document.Write(&spout, true) && written;
  }
  // Synced before the rename, so the target's name does not come to stand for data that has not
  // reached the disk.
  written = written && ::fsync(descriptor) == 0;
  // The close stands on the left so that it runs after a failure too and the descriptor does not
  // leak.
  written = ::close(descriptor) == 0 && written;
  // The rename replaces an existing target in one step; until then the old file stays as it was.
  if (written && std::rename(partial.c_str(), path.c_str()) == 0) return true;
  ::unlink(partial.c_str());
  // If written is still true here, only the rename has failed.
  return Fail(error, written ? "the written document cannot take the place of the target"
                             : "the document could not be written or signed");
}

}  // namespace kelo::pdf
