/*
 * Puts plain functions over the one record manager object, adding no checks or state of their own.
 */
#include "platform/btrieve/BtrCall.h"

#include "platform/btrieve/RecordManager.h"

int16_t BtrCall(uint16_t operation, void* positionBlock, void* dataBuffer, uint16_t* dataLength,
                void* keyBuffer, int8_t keyNumber) {
  return btr::RecordManager::Call(operation, positionBlock, dataBuffer, dataLength, keyBuffer, keyNumber);
}

int16_t BtrInit(const char* options) {
  btr::RecordManager::Instance().Init(options);
  // Answers 0 whenever Init returns; the option string is not judged here.
  return btr::kStatusOk;
}

int16_t BtrStop() { return btr::RecordManager::Instance().Stop(); }

// The pointer leads into the manager's own string, so copy the text to keep it past another
// BtrInit.
const char* BtrInitOptions() { return btr::RecordManager::Instance().options().c_str(); }

int16_t BtrFollowPositions(void* positionBlock, const void* listBlock, uint16_t offset) {
  return btr::RecordManager::Instance().FollowPositions(positionBlock, listBlock, offset);
}
