// The storage-section snippets of a printout, each over one section of the
// record: the company, the device information, the process data, the
// clearing (release) and the certificate of an evidence of training.
#pragma once

#include "export/stages/print_snippet_storage_section.h"

namespace kelo::layout {

// The company section at the record root: printable properties, invisible
// ones included, without empty values.
class CPrintSnippetCompany : public CPrintSnippetStorageSection {
 public:
  CPrintSnippetCompany();
};

// The sections below a path prefix (the device section of a process
// record; none for files whose sections lie at the root).
class CPrintSnippetDeviceInformation : public CPrintSnippetStorageSection {
 public:
  explicit CPrintSnippetDeviceInformation(LPCSTR prefix);
};

class CPrintSnippetProcessInfo : public CPrintSnippetStorageSection {
 public:
  explicit CPrintSnippetProcessInfo(LPCSTR prefix);
};

class CPrintSnippetClearing : public CPrintSnippetStorageSection {
 public:
  explicit CPrintSnippetClearing(LPCSTR prefix);
};

// The certificate of an evidence of training, in the fixed-pitch font, its
// caption after the text of the caption id.
class CPrintSnippetCertificate : public CPrintSnippetStorageSection {
 public:
  explicit CPrintSnippetCertificate(LONG caption_id);

  kelo::corelib::CManagedObjectPtr<CRenderDivBase> CreateDiv(CPrintProcess* process, CRenderTarget* target, ULONG page) override;

 protected:
  void FormatCaption(CString& caption) override;

 private:
  const LONG caption_id_;
  // The prefix text of the caption, read when the box is built.
  CString caption_prefix_;
};

}  // namespace kelo::layout
