/*
 * Copies the X root window into a row-by-row array of 0xRRGGBB values, then answers colour queries
 * from that copy and can write it as a PNG. Capture has to succeed first: until then the size is 0
 * by 0, At gives black, Colours gives an empty map and WritePng fails. The PNG is put together in
 * memory from chunks with their checksums, so no image library is needed.
 */
#include "tests/services/ScreenImage.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>

namespace {

// One colour channel of a pixel, by its mask, scaled to 0..255.
int Channel(unsigned long pixel, unsigned long mask) {
  // A mask without bits would keep the loop below from ever finding its lowest set bit.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  // The largest value the channel can hold. For green in a 5-6-5 pixel the mask 0x07E0 gives shift
  // 5 and top 63, so 63 scales to 255 and 32 to 129.
  unsigned long top = mask >> shift;
  return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
}

// PNG and zlib numbers have the high byte first: 258 becomes 00 00 01 02.
void PutBig32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

uint32_t Crc32(const std::string& bytes, size_t from) {
  static uint32_t table[256];
  static bool made = false;
  if (!made) {
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      // The bit-reversed CRC-32 polynomial, as PNG uses it; the table is built on the first call
      // and kept.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[n] = c;
    }
    made = true;
  }
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = from; i < bytes.size(); ++i)
    crc = table[(crc ^ static_cast<unsigned char>(bytes[i])) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// A PNG chunk: length, type, data, and the CRC of type and data.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the CRC leaves the length out.
  size_t start = out.size();
  out.append(type, 4);
  out.append(data);
  PutBig32(out, Crc32(out, start));
}

// A zlib stream of stored (uncompressed) deflate blocks: no compressor is
// needed, and the pictures are only looked at.
std::string StoredZlib(const std::string& raw) {
  std::string out("\x78\x01", 2);
  // The length field of a stored block has 16 bits, so longer data is split.
  const size_t kBlock = 65535;
  size_t at = 0;
  // The test comes last so that empty data still gets one block, marked as final.
  do {
    size_t n = std::min(kBlock, raw.size() - at);
    bool last = at + n == raw.size();
    out.push_back(last ? 1 : 0);
    out.push_back(static_cast<char>(n & 0xFF));
    out.push_back(static_cast<char>(n >> 8));
    // The length is repeated with its bits inverted: a block of 5 bytes starts 05 00 FA FF after
    // the flag byte.
    out.push_back(static_cast<char>(~n & 0xFF));
    out.push_back(static_cast<char>((~n >> 8) & 0xFF));
    out.append(raw, at, n);
    at += n;
  } while (at < raw.size());
  // Adler-32 of the uncompressed bytes, which ends a zlib stream. The single byte 97 makes both
  // sums 98, written as 00 62 00 62.
  uint32_t a = 1, b = 0;
  for (unsigned char c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(out, (b << 16) | a);
  return out;
}

}  // namespace

bool ScreenImage::Capture() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  XImage* image = XGetImage(display, root, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (!image) {
    XCloseDisplay(display);
    return false;
  }
  // The members change only once the image is in hand, so a failed Capture leaves an earlier
  // picture as it was.
  width_ = attributes.width;
  height_ = attributes.height;
  pixels_.resize(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      unsigned long p = XGetPixel(image, x, y);
      pixels_[static_cast<size_t>(y) * width_ + x] = (Channel(p, image->red_mask) << 16) |
                                                     (Channel(p, image->green_mask) << 8) |
                                                     Channel(p, image->blue_mask);
    }
  XDestroyImage(image);
  XCloseDisplay(display);
  return true;
}

uint32_t ScreenImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

std::map<uint32_t, int> ScreenImage::Colours(int left, int top, int right, int bottom) const {
  std::map<uint32_t, int> colours;
  // Clipping here keeps At from counting black pixels outside the picture; a rectangle wholly
  // outside gives an empty map.
  for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
    for (int x = std::max(left, 0); x < std::min(right, width_); ++x) ++colours[At(x, y)];
  return colours;
}

bool ScreenImage::WritePng(const std::string& path) const {
  if (width_ == 0 || height_ == 0) return false;
  std::string raw;
  // A row takes one filter byte and three bytes per pixel, 13 bytes for a width of 4.
  raw.reserve(static_cast<size_t>(height_) * (width_ * 3 + 1));
  for (int y = 0; y < height_; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < width_; ++x) {
      uint32_t p = At(x, y);
      raw.push_back(static_cast<char>(p >> 16));
      raw.push_back(static_cast<char>(p >> 8));
      raw.push_back(static_cast<char>(p));
    }
  }
  std::string header;
  PutBig32(header, static_cast<uint32_t>(width_));
  PutBig32(header, static_cast<uint32_t>(height_));
  // The explicit length is needed because the bytes include zeros, at which a plain C string would
  // end.
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  std::string png("\x89PNG\r\n\x1A\n", 8);
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", std::string());
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  bool ok = std::fwrite(png.data(), png.size(), 1, out) == 1;
  // fclose comes first in the condition so that the file is closed even after a failed write; an
  // error while flushing also makes the result false.
  return std::fclose(out) == 0 && ok;
}
