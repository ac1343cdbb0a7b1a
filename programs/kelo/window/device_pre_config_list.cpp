/*
 * Turns the devices engine's collection into a CSV table and stores it in the base folder.
 * WriteDevicePreConfigList has the engine fill a temporary storage, BuildDevicePreConfigList walks
 * it, device by device and connection by connection, and Line and CsvField give the rows their
 * form. The table kColumns steers both the header and the rows. The text is complete in memory
 * before a file is opened.
 */
#include "programs/kelo/window/device_pre_config_list.h"

#include <filesystem>
#include <fstream>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/system/file_helpers.h"
#include "frame/app/file_system_handler.h"

namespace kelo::frame {

using kelo::devices_engine::IEngineDevices;
using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

// Keys with which GetStorage picks a child: the device list in the collection, the next four in a
// device, and the last in an entry of the connections.
constexpr const char* kClassDeviceList = "{677A97DA-AF03-4EAB-A596-CB4618F157EE}";
constexpr const char* kClassInformation = "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}";
constexpr const char* kClassComponents = "{F73D99DC-ED19-4FB7-BD97-7A096C3C7215}";
constexpr const char* kClassParser = "{E3DB2C09-0199-44E3-AEE7-126BC577A304}";
constexpr const char* kClassConnections = "{FC077FD3-92D5-4529-BB70-328A9C18BF2F}";
constexpr const char* kClassConnection = "{30AD2539-6998-4344-A544-3F5748E35875}";

struct Column {
  const char* header;
  enum Source { kDevice, kInformation, kComponents, kConnection, kParser } source;
  ULONG property;
};

// Header and rows both follow this order, so a column is added or moved here alone. A property
// number counts within its source: DeviceClsid, DeviceGuid and ConnectionType all read number 4,
// from three different storages.
constexpr Column kColumns[] = {
    {"DeviceClsid", Column::kDevice, 4},       {"DeviceCompany", Column::kInformation, 5},
    {"DeviceType", Column::kInformation, 6},   {"DeviceGuid", Column::kComponents, 4},
    {"ConnectionType", Column::kConnection, 4}, {"ConnectionClsid", Column::kConnection, 5},
    {"ParserClsid", Column::kParser, 3},
};

std::string Text(const CKeloStorage& storage, ULONG property) {
  return storage.GetProperty(property).Build().GetString();
}

std::string Line(const std::vector<std::string>& fields) {
  std::string line;
  // An empty line marks the first field. This holds for an empty text too, since CsvField returns
  // at least the two quotes. The fields a and b,c give "a","b,c" and the line end.
  for (const std::string& field : fields) line += (line.empty() ? "" : ",") + CsvField(field);
  return line + "\r\n";
}

}  // namespace

std::string CsvField(const std::string& text) {
  std::string field = "\"";
  for (char c : text) {
    // A quote is put out twice: a"b becomes "a""b". Working byte by byte does no harm to UTF-8,
    // where no part of a longer character equals a quote.
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

std::string BuildDevicePreConfigList(const CKeloStorage& collection) {
  std::vector<std::string> header;
  for (const Column& column : kColumns) header.push_back(column.header);
  std::string text = Line(header);
  const CKeloStorage list = collection.GetStorage(kClassDeviceList);
  // Without a device list the result is the header alone, not an error.
  if (!list.IsValid()) return text;
  CKeloStorageEnumerator devices(list.GetStorageEnumerator());
  for (CKeloStorage device = devices.GetFirst(); device.IsValid(); device = devices.GetNext()) {
    const CKeloStorage information = device.GetStorage(kClassInformation);
    const CKeloStorage components = device.GetStorage(kClassComponents);
    const CKeloStorage parser = device.GetStorage(kClassParser);
    const CKeloStorage connections = device.GetStorage(kClassConnections);
    if (!information.IsValid() || !components.IsValid() || !parser.IsValid() || !connections.IsValid()) continue;
    CKeloStorageEnumerator offered(connections.GetStorageEnumerator());
    // The device's own fields repeat on each of its lines: three connections, one of them without
    // its connection storage, give two lines. A device that offers no connection gives none.
    for (CKeloStorage child = offered.GetFirst(); child.IsValid(); child = offered.GetNext()) {
      const CKeloStorage connection = child.GetStorage(kClassConnection);
      if (!connection.IsValid()) continue;
      std::vector<std::string> fields;
      for (const Column& column : kColumns) {
        switch (column.source) {
          case Column::kDevice: fields.push_back(Text(device, column.property)); break;
          case Column::kInformation: fields.push_back(Text(information, column.property)); break;
          case Column::kComponents: fields.push_back(Text(components, column.property)); break;
          case Column::kConnection: fields.push_back(Text(connection, column.property)); break;
          case Column::kParser: fields.push_back(Text(parser, column.property)); break;
        }
      }
      text += Line(fields);
    }
  }
  return text;
}

bool WriteDevicePreConfigList(const kelo::app::CEngineServices& engines) {
  CComPtr<IEngineDevices> devices = engines.Devices();
  if (!devices) return false;
  const CKeloStorage collection = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (!collection.IsValid() || FAILED(devices->GetDeviceCollection(collection.GetDispatch()))) return false;
  const std::string text = BuildDevicePreConfigList(collection);
  const std::filesystem::path folder = kelo::corelib::NativePath(
      kelo::app::CFileSystemHandler::GetInstance()->GetFolder(kelo::app::CFileSystemHandler::kindBase));
  // Written beside and renamed into place, so that a reader never sees
  // half a list.
  const std::filesystem::path target = folder / kDevicePreConfigListFile;
  const std::filesystem::path partial = folder / (std::string(kDevicePreConfigListFile) + ".part");
  {
    // The block closes the stream before the rename. A partial file left by an earlier failure is
    // overwritten.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open or write shows here as well, as the stream keeps its error. The list from an
    // earlier run is then still in place.
    if (!out.flush()) return false;
  }
  std::error_code error;
  // Both names lie in the same folder, so the rename replaces an existing list in one step. With
  // the error code a failure becomes false instead of an exception.
  std::filesystem::rename(partial, target, error);
  return !error;
}

}  // namespace kelo::frame
