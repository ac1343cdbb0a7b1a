/*
 * Builds an output intent and the stream that carries its ICC profile. SetProfile wraps the
 * profile in a stream dictionary, whose constructor describes the colour components, and links it
 * to the intent by reference.
 */
#include "export/pdf_writer/pdf_object_dictionary_output_intent.h"

#include "export/pdf_writer/pdf_object_filter.h"
#include "export/pdf_writer/pdf_object_icc_profile.h"

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CPdfObjectDictionaryStreamIccProfile::CPdfObjectDictionaryStreamIccProfile(CPdfObjectIccProfile* profile,
                                                                           CPdfObjectFilter* filter)
    : CPdfObjectDictionaryStream(profile, filter) {
  if (profile == nullptr) return;
  const ULONG components = profile->GetComponentCount();
  AddInteger("N", components);
  // With another component count, such as 2, "N" is written without an "Alternate".
  if (components == 1) AddName("Alternate", "DeviceGray");
  if (components == 3) AddName("Alternate", "DeviceRGB");
  if (components == 4) AddName("Alternate", "DeviceCMYK");
}

CPdfObjectDictionaryOutputIntent::CPdfObjectDictionaryOutputIntent() { AddName("Type", "OutputIntent"); }

bool CPdfObjectDictionaryOutputIntent::SetProfile(CPdfObjectIccProfile* profile, CPdfObjectFilter* filter) {
  // Both arguments are held from the start, so a filter passed along with a null profile is still
  // released.
  CManagedObjectPtr<CPdfObjectIccProfile> held(profile);
  CManagedObjectPtr<CPdfObjectFilter> held_filter(filter);
  if (profile == nullptr) return false;
  // The profile is linked only if the identifier could be added.
  return AddText("OutputConditionIdentifier", profile->GetDescription()) &&
         Add("DestOutputProfile", MakeManaged<CPdfObjectDictionaryStreamIccProfile>(profile, filter), kEntryIndirect);
}

// The base constructor runs first, so "Type" comes before "S".
CPdfObjectDictionaryOutputIntentPdfA1::CPdfObjectDictionaryOutputIntentPdfA1() { AddName("S", "GTS_PDFA1"); }

}  // namespace kelo::pdf
