// The metadata stream: "Type" "Metadata" after the stream's "Length", never
// compressed, so that the XMP packet stands in the file as plain UTF-8. The
// XML form adds "Subtype" "XML"; its content is the packet's root node.
#pragma once

#include "export/pdf_writer/pdf_object_dictionary_stream.h"

namespace kelo::pdf {

class CPdfObjectXml;

class CPdfObjectDictionaryStreamMetaData : public CPdfObjectDictionaryStream {
 public:
  explicit CPdfObjectDictionaryStreamMetaData(CPdfObject* content);
};

class CPdfObjectDictionaryStreamMetaDataXml : public CPdfObjectDictionaryStreamMetaData {
 public:
  explicit CPdfObjectDictionaryStreamMetaDataXml(CPdfObjectXml* root);
};

}  // namespace kelo::pdf
