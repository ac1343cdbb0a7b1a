// CPdfObjectDictionaryStreamExternalObjectImage: the image XObject around a
// pixel source: "Type" "XObject", "Subtype" "Image", "Width", "Height",
// "BitsPerComponent", "ColorSpace", after the stream's own entries.
#pragma once

#include "export/pdf_writer/pdf_object_dictionary_stream_external_object.h"
#include "export/pdf_writer/pdf_object_image.h"

namespace kelo::pdf {

class CPdfObjectDictionaryStreamExternalObjectImage : public CPdfObjectDictionaryStreamExternalObject {
 public:
  CPdfObjectDictionaryStreamExternalObjectImage(CPdfObjectImage* image, CPdfObjectFilter* filter);
};

}  // namespace kelo::pdf
