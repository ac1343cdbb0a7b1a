#include "export/pdf_writer/pdf_object_dictionary_stream_meta_data.h"

#include "export/pdf_writer/pdf_object_xml.h"

namespace kelo::pdf {

CPdfObjectDictionaryStreamMetaData::CPdfObjectDictionaryStreamMetaData(CPdfObject* content)
    : CPdfObjectDictionaryStream(content, nullptr) {
  AddName("Type", "Metadata");
}

CPdfObjectDictionaryStreamMetaDataXml::CPdfObjectDictionaryStreamMetaDataXml(CPdfObjectXml* root)
    : CPdfObjectDictionaryStreamMetaData(root) {
  AddName("Subtype", "XML");
}

}  // namespace kelo::pdf
