// Output intents: "Type" "OutputIntent"; the PDF/A-1 form adds "S"
// "GTS_PDFA1". The profile goes into a stream of its own (referenced as
// "DestOutputProfile") that declares its component count ("N") and the
// device space a reader falls back on ("Alternate").
#pragma once

#include "export/pdf_writer/pdf_object_dictionary.h"
#include "export/pdf_writer/pdf_object_dictionary_stream.h"

namespace kelo::pdf {

class CPdfObjectFilter;
class CPdfObjectIccProfile;

class CPdfObjectDictionaryStreamIccProfile : public CPdfObjectDictionaryStream {
 public:
  // The filter may be null (the profile is then written uncompressed).
  CPdfObjectDictionaryStreamIccProfile(CPdfObjectIccProfile* profile, CPdfObjectFilter* filter);
};

class CPdfObjectDictionaryOutputIntent : public CPdfObjectDictionary {
 public:
  CPdfObjectDictionaryOutputIntent();
  // "OutputConditionIdentifier" with the profile's description, then
  // "DestOutputProfile" (indirect); false for a null profile.
  bool SetProfile(CPdfObjectIccProfile* profile, CPdfObjectFilter* filter);
};

class CPdfObjectDictionaryOutputIntentPdfA1 : public CPdfObjectDictionaryOutputIntent {
 public:
  CPdfObjectDictionaryOutputIntentPdfA1();
};

}  // namespace kelo::pdf
