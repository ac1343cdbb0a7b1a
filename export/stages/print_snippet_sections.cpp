/*
 * Configures the general storage section snippet for each kind of section: which section it reads,
 * under which prefix, with which options and wrap width. The base class does the building; the
 * certificate alone adds to it, by putting a text from the resources before its captions.
 */
#include "export/stages/print_snippet_sections.h"

#include "export/layout/render_target.h"
#include "export/stages/print_resources.h"
#include "export/stages/record_sections.h"

namespace kelo::layout {

using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr LONG kSectionWrapWidth = 35;
constexpr LONG kCertificateWrapWidth = 78;

}  // namespace

CPrintSnippetCompany::CPrintSnippetCompany() : CPrintSnippetStorageSection(kSectionCompany, nullptr) {
  // The device information, process data and clearing snippets do not call SetOptions and keep the
  // base class's setting.
  SetOptions(kSectionSkipEmpty | kSectionWithInvisible);
  SetWrapWidth(kSectionWrapWidth);
}

CPrintSnippetDeviceInformation::CPrintSnippetDeviceInformation(LPCSTR prefix)
    : CPrintSnippetStorageSection(kSectionInformation, prefix) {
  SetWrapWidth(kSectionWrapWidth);
}

CPrintSnippetProcessInfo::CPrintSnippetProcessInfo(LPCSTR prefix)
    : CPrintSnippetStorageSection(kSectionProcessData, prefix) {
  SetWrapWidth(kSectionWrapWidth);
}

CPrintSnippetClearing::CPrintSnippetClearing(LPCSTR prefix) : CPrintSnippetStorageSection(kSectionClearing, prefix) {
  SetWrapWidth(kSectionWrapWidth);
}

CPrintSnippetCertificate::CPrintSnippetCertificate(LONG caption_id)
    : CPrintSnippetStorageSection(kSectionShelfCertificate, nullptr), caption_id_(caption_id) {
  SetOptions(kSectionSkipEmpty | kSectionWithUnprinted);
  SetValueFont(kFontFixedContent);
  SetWrapWidth(kCertificateWrapWidth);
}

CManagedObjectPtr<CRenderDivBase> CPrintSnippetCertificate::CreateDiv(CPrintProcess* process, CRenderTarget* target,
                                                                      ULONG page) {
  // Must come before the base call, as FormatCaption reads this member. It is loaded on each call
  // because the text belongs to the process being printed.
  caption_prefix_ = LoadPrintString(process, caption_id_);
  return CPrintSnippetStorageSection::CreateDiv(process, target, page);
}

void CPrintSnippetCertificate::FormatCaption(CString& caption) {
  // The caption is both input and result, so the new text is built aside first: prefix "A" and
  // caption "B" give "A B".
  CString prefixed = caption_prefix_;
  prefixed += " ";
  prefixed += caption;
  caption = prefixed;
}

}  // namespace kelo::layout
