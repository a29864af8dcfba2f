/*
 * Hands out shared bitmaps through a cache that holds only weak references, so a bitmap lives as
 * long as some caller keeps its pointer. Acquire drops dead entries, looks for a match and loads
 * on a miss; the destructor frees the GDI handle.
 */
#include "controls/fieldlists/GadgetBitmaps.h"

#include <algorithm>
#include <vector>

#include "platform/owl/Application.h"

namespace {

struct Entry {
  unsigned id;
  int cellWidth;
  std::weak_ptr<GadgetBitmap> bitmap;
};

// Entries whose bitmaps are gone are dropped as the cache is used.
std::vector<Entry>& Cache() {
  static std::vector<Entry> cache;
  return cache;
}

HINSTANCE ModuleInstance() {
  owl::Application* app = owl::Application::Current();
  return app ? app->Instance() : GetModuleHandleA(nullptr);
}

}  // namespace

GadgetBitmap::~GadgetBitmap() {
  if (bitmap) DeleteObject(bitmap);
}

std::shared_ptr<GadgetBitmap> GadgetBitmaps::Acquire(unsigned id, int cellWidth) {
  std::vector<Entry>& cache = Cache();
  // Expired entries go first, since lock() on one would return null.
  cache.erase(
      std::remove_if(cache.begin(), cache.end(), [](const Entry& entry) { return entry.bitmap.expired(); }),
      cache.end());
  // The width asked for is the key, so requests for 0 and 16 make two entries even when the bitmap
  // is 16 high.
  for (const Entry& entry : cache)
    if (entry.id == id && entry.cellWidth == cellWidth) return entry.bitmap.lock();
  auto loaded = std::make_shared<GadgetBitmap>();
  loaded->id = id;
  loaded->bitmap = LoadBitmapA(ModuleInstance(), MAKEINTRESOURCEA(id));
  BITMAP info;
  if (loaded->bitmap && GetObjectA(loaded->bitmap, sizeof info, &info)) {
    loaded->width = info.bmWidth;
    loaded->height = info.bmHeight;
    loaded->cellWidth = cellWidth != 0 ? cellWidth : info.bmHeight;
  }
  cache.push_back(Entry{id, cellWidth, loaded});
  return loaded;
}

int GadgetBitmaps::LoadedCount() {
  const std::vector<Entry>& cache = Cache();
  return static_cast<int>(
      std::count_if(cache.begin(), cache.end(), [](const Entry& entry) { return !entry.bitmap.expired(); }));
}
