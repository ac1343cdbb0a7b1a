// Constants shared by the storage wrappers and the clients of storage change
// events.
#pragma once

// Change types carried by the storage objects' change events.
enum eStoreChangeTypes {
  STORE_CHANGE_TYPE_NONE = 0,
  STORE_CHANGE_TYPE_UPDATE = 1,
  STORE_CHANGE_TYPE_INSERT = 2,
  STORE_CHANGE_TYPE_DELETE = 4,
};

// How a child storage, stream or property is opened.
enum tagStorageOpenFlags {
  sofNone = 0,
  sofNoCache = 1,
  sofNoCreate = 2,
};
