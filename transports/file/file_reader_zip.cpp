/*
 * Unpacks one member of a zip archive in blocks through minizip. Open gets the archive handle, the
 * first Read finds and opens the member, later ones unpack it, and a Read that yields nothing
 * closes it and reports either the end or a failure. The archive handle and the name of the open
 * member carry the state between calls: an empty name means that no member is open.
 */
#include "transports/file/file_reader_zip.h"

#include <minizip/unzip.h>

#include "transports/file/path_guard.h"

namespace kelo::commfile {

namespace {

unzFile Archive(void* handle) { return static_cast<unzFile>(handle); }

}  // namespace

CFileReaderZip::~CFileReaderZip() { Close(); }

bool CFileReaderZip::Open(const std::string& path) {
  Close();
  // The archive is opened through the descriptor, so that a link put in
  // place of the file is never followed.
  if (!file_.OpenForReading(path)) return false;
  if (file_.IsOpenForWritingElsewhere()) {
    file_.Close();
    return false;
  }
  std::string byDescriptor = "/proc/self/fd/" + std::to_string(file_.Descriptor());
  archive_ = unzOpen64(byDescriptor.c_str());
  // minizip has opened the file a second time for itself, so this descriptor can go whether or not
  // that worked.
  file_.Close();
  if (archive_ == nullptr) {
    failure_ = "the archive is damaged or is not a zip archive";
    return false;
  }
  return true;
}

bool CFileReaderZip::OpenMember() {
  char name[kMaxMemberName + 1] = {};
  unz_file_info64 info{};
  // The size passed leaves out the last byte, which stays zero: minizip adds no terminator to a
  // name that fills the buffer.
  if (unzGetCurrentFileInfo64(Archive(archive_), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
      UNZ_OK) {
    Fail("the archive is damaged");
    return false;
  }
  if (!EqualsIgnoringCase(name, member_name_)) {
    if (unzLocateFile(Archive(archive_), member_name_.c_str(), 2) != UNZ_OK ||
        unzGetCurrentFileInfo64(Archive(archive_), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) !=
            UNZ_OK) {
      Fail("the archive holds no member named \"" + member_name_ + "\"");
      return false;
    }
  }
  if ((info.flag & 1) != 0) {
    Fail("the archive member is protected by a password");
    return false;
  }
  if (unzOpenCurrentFile(Archive(archive_)) != UNZ_OK) {
    Fail("the archive member cannot be unpacked");
    return false;
  }
  open_member_ = name;
  return true;
}

int CFileReaderZip::Read() {
  if (archive_ == nullptr) {
    end_of_file_ = true;
    return 0;
  }
  if (open_member_.empty() && !OpenMember()) return 0;
  int n = unzReadCurrentFile(Archive(archive_), buffer_, kBlockSize);
  if (n > 0) return n;
  // Closing is part of the check: minizip compares the CRC here, once the whole member has been
  // read.
  int closed = unzCloseCurrentFile(Archive(archive_));
  open_member_.clear();
  if (n < 0 || closed != UNZ_OK) {
    Fail("the archive member is damaged");
    return 0;
  }
  end_of_file_ = true;
  return 0;
}

void CFileReaderZip::Close() {
  if (archive_ != nullptr) {
    if (!open_member_.empty()) unzCloseCurrentFile(Archive(archive_));
    unzClose(Archive(archive_));
  }
  archive_ = nullptr;
  open_member_.clear();
  file_.Close();
}

}  // namespace kelo::commfile
