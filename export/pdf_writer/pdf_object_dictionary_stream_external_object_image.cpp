#include "export/pdf_writer/pdf_object_dictionary_stream_external_object_image.h"

namespace kelo::pdf {

CPdfObjectDictionaryStreamExternalObjectImage::CPdfObjectDictionaryStreamExternalObjectImage(
    CPdfObjectImage* image, CPdfObjectFilter* filter)
    : CPdfObjectDictionaryStreamExternalObject(image, filter) {
  AddName("Subtype", "Image");
  if (image == nullptr) return;
  AddInteger("Width", image->GetWidth());
  AddInteger("Height", image->GetHeight());
  AddInteger("BitsPerComponent", image->GetBitsPerComponent());
  AddName("ColorSpace", image->GetColorSpace());
}

}  // namespace kelo::pdf
