#pragma once

namespace qr {

// Where files written to the data folder are kept by something other than the file system the
// game sees. In a browser the data folder lives in memory, backed by IndexedDB: a finished
// write is copied there, so a reload or a closed tab keeps it. On the desktop files are on disk
// already and this does nothing.
class PersistentStorage {
 public:
  // After a file of the data folder was written in full (renamed into place).
  static void AfterWrite();
};

}  // namespace qr
