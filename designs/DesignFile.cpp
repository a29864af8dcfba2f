/*
 * Moves whole designs between template files and memory, leaving the format itself to EncodeDesign
 * and DecodeDesign.
 */
#include "designs/DesignFile.h"

#include <cstdio>
#include <vector>

#include "services/messages/MsgMgr.h"
#include "designs/DesignBody.h"
#include "designs/DesignStatus.h"
#include "designs/StoredDesign.h"
#include "base/FileStream.h"

int WriteDesignFile(const char* path, const DesignBody& body, const char* databaseId, MsgMgr* msg) {
  std::vector<uint8_t> bytes;
  // Encoding comes before the file is opened, so a refused design leaves whatever is at the path
  // untouched.
  const int status = EncodeDesign(body, databaseId, msg, bytes);
  if (status != kDesignOk) return status;
  FileStream file(path, FileMode::kCreate);
  if (!file.IsOpen()) return kDesignFileError;
  const bool written = file.WriteBytes(bytes.data(), bytes.size());
  // Close is called first so that it runs even after a failed write; the file is then closed
  // before it is removed, and a failing Close counts as a failed write.
  if (file.Close() && written) return kDesignOk;
  std::remove(path);
  return kDesignFileError;
}

int ReadDesignFile(const char* path, const char* databaseId, MsgMgr* msg, std::unique_ptr<DesignBody>& body,
                   int* version) {
  body.reset();
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return kDesignFileError;
  // The one extra byte tells a file of exactly the limit, which is accepted, from a longer one.
  std::vector<uint8_t> bytes(static_cast<size_t>(kDesignFileLimit) + 1);
  const size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return kDesignFileError;
  if (size > static_cast<size_t>(kDesignFileLimit)) {
    if (msg) msg->Notify(DesignMessageId(kDesignDamaged));
    return kDesignDamaged;
  }
  return DecodeDesign(bytes.data(), size, databaseId, msg, body, version);
}
