/*
 * Reaches one printer through the Windows spooler and keeps its names, its DEVMODE bytes and what
 * its driver can do. Update is the centre: it settles which printer is meant, opens it, gets a
 * device mode from the driver, writes the page setup into it and may show the driver's dialog.
 * LoadCapabilities and CreateDC build on that mode and need the ready state Update sets. The paper
 * and bin lists load on first use and are dropped when the printer changes. A process-wide
 * default, held in Shared(), supplies names and a starting mode.
 */
#include "reports/output/PrinterSettings.h"

#include <winspool.h>

#include <cstring>
#include <memory>

namespace {

constexpr char kNoPrinter[] = "no printer defined";
// The spooler API fixes these widths: DC_PAPERNAMES fills 64 characters a name and DC_BINNAMES 24,
// and a name of full width has no terminator.
constexpr int kPaperNameSize = 64;
constexpr int kBinNameSize = 24;

// The shared default printer: empty until first needed.
struct SharedDefault {
  std::string device;
  std::string driver;
  std::string port;
  // Once this holds bytes, FillSharedFromProfile leaves the names alone until ForgetDefaultPrinter
  // empties the record.
  std::vector<uint8_t> devMode;
};

SharedDefault& Shared() {
  static SharedDefault shared;
  return shared;
}

// The driver's private bytes follow the public structure, so copying sizeof(DEVMODEA) alone would
// lose them. Null gives an empty vector, which stands for no device mode.
std::vector<uint8_t> CopyOf(const DEVMODEA* mode) {
  if (!mode) return {};
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(mode);
  return std::vector<uint8_t>(bytes, bytes + mode->dmSize + mode->dmDriverExtra);
}

// A [section] key of the settings file, however long.
std::string ProfileText(const char* section, const char* key) {
  std::vector<char> buffer(256);
  for (;;) {
    const DWORD length =
        GetProfileStringA(section, key, "", buffer.data(), static_cast<DWORD>(buffer.size()));
    // A cut value returns the size less one: 255 for 256, and 255 + 2 is not below 256, so the
    // buffer doubles and the key is read again.
    if (length + 2 < buffer.size()) return std::string(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

// The spooler's record of a printer: its driver and port.
bool SpoolerNames(const std::string& device, std::string* driver, std::string* port) {
  HANDLE printer = nullptr;
  if (!OpenPrinterA(const_cast<char*>(device.c_str()), &printer, nullptr)) return false;
  DWORD needed = 0;
  // Called without a buffer to learn the size, since the record's strings lie in the same block as
  // the structure. The names must therefore be copied out while info lives.
  GetPrinterA(printer, 2, nullptr, 0, &needed);
  std::vector<BYTE> info(needed ? needed : 1);
  const bool ok = needed && GetPrinterA(printer, 2, info.data(), needed, &needed);
  if (ok) {
    const PRINTER_INFO_2A* printerInfo = reinterpret_cast<const PRINTER_INFO_2A*>(info.data());
    *driver = printerInfo->pDriverName ? printerInfo->pDriverName : "";
    *port = printerInfo->pPortName ? printerInfo->pPortName : "";
  }
  ClosePrinter(printer);
  return ok;
}

// Reads the names afresh on each call until a device mode is stored, so a changed Windows default
// is noticed up to then. Afterwards the stored choice stands.
void FillSharedFromProfile() {
  SharedDefault& shared = Shared();
  if (!shared.devMode.empty()) return;
  PrinterSpec spec;
  spec.ParseDevice(ProfileText("windows", "device"));
  if (spec.device.empty()) {
    // The spooler keeps the default printer where the settings file does not.
    DWORD size = 0;
    // This call is expected to fail and leave the needed length, terminator included, in size.
    GetDefaultPrinterA(nullptr, &size);
    std::vector<char> name(size ? size : 1);
    if (size && GetDefaultPrinterA(name.data(), &size)) spec.device = name.data();
    if (!spec.device.empty()) SpoolerNames(spec.device, &spec.driver, &spec.port);
  }
  shared.device = spec.device;
  shared.driver = spec.driver;
  shared.port = spec.port;
}

// Closes the printer on every way out of Update, early returns included. An empty or unknown name
// leaves Get() null, which Update reads as a missing printer.
class PrinterHandle {
 public:
  explicit PrinterHandle(const std::string& device) {
    if (!device.empty() && !OpenPrinterA(const_cast<char*>(device.c_str()), &handle_, nullptr))
      handle_ = nullptr;
  }
  ~PrinterHandle() {
    if (handle_) ClosePrinter(handle_);
  }
  PrinterHandle(const PrinterHandle&) = delete;
  PrinterHandle& operator=(const PrinterHandle&) = delete;
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace

bool GetSharedDefaultPrinter(std::string* device, std::string* driver, std::string* port) {
  FillSharedFromProfile();
  const SharedDefault& shared = Shared();
  if (device) *device = shared.device;
  if (driver) *driver = shared.driver;
  if (port) *port = shared.port;
  return !shared.device.empty();
}

// With no stored device mode, the null mode asks for the driver's own defaults. The caller must
// release the context with DeleteDC.
HDC CreateDefaultPrinterDC(int information) {
  FillSharedFromProfile();
  const SharedDefault& shared = Shared();
  if (shared.device.empty()) return nullptr;
  DEVMODEA* mode = shared.devMode.empty()
                       ? nullptr
                       : reinterpret_cast<DEVMODEA*>(const_cast<uint8_t*>(shared.devMode.data()));
  return information ? CreateICA("WINSPOOL", shared.device.c_str(), nullptr, mode)
                     : CreateDCA("WINSPOOL", shared.device.c_str(), nullptr, mode);
}

std::vector<PrinterSpec> InstalledPrinters() {
  std::vector<PrinterSpec> printers;
  const DWORD flags = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  DWORD needed = 0, count = 0;
  std::vector<BYTE> buffer;
  // The first round offers no buffer and learns the size; a printer added between two calls costs
  // another round. The needed <= buffer.size() test keeps the loop from repeating without growing.
  while (!EnumPrintersA(flags, nullptr, 2, buffer.empty() ? nullptr : buffer.data(),
                        static_cast<DWORD>(buffer.size()), &needed, &count)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size()) return printers;
    buffer.resize(needed);
  }
  const PRINTER_INFO_2A* info = reinterpret_cast<const PRINTER_INFO_2A*>(buffer.data());
  for (DWORD i = 0; i < count; ++i) {
    const std::string ports = info[i].pPortName ? info[i].pPortName : "";
    size_t start = 0;
    // A printer on several ports is one entry a port.
    do {
      // For "LPT1:,LPT2:" the comma is at 5, which gives "LPT1:", and start 6 then gives "LPT2:".
      // An empty port list still yields one entry, because the loop tests last.
      const size_t comma = ports.find(',', start);
      PrinterSpec spec;
      spec.device = info[i].pPrinterName ? info[i].pPrinterName : "";
      spec.driver = info[i].pDriverName ? info[i].pDriverName : "";
      spec.port = ports.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      printers.push_back(spec);
      start = comma == std::string::npos ? std::string::npos : comma + 1;
    } while (start != std::string::npos);
  }
  return printers;
}

PrinterSettings::PrinterSettings(int flags) {
  GetSharedDefaultPrinter(&device, &driver, &port);
  Update(nullptr, nullptr, flags);
  if (flags & kPrinterLoadLists) LoadCapabilities(true);
}

// With a null setup or one without a device name, the still empty device sends Update to the
// shared default.
PrinterSettings::PrinterSettings(const PrinterSpec* spec, HWND window, int flags) {
  Update(spec, window, flags | kPrinterFromSpec);
  if (flags & kPrinterLoadLists) LoadCapabilities(true);
}

PrinterSettings::PrinterSettings(const PrinterSettings& other) { Assign(other); }

void PrinterSettings::Assign(const PrinterSettings& other) {
  if (this == &other) return;
  // Read first, since LoadCapabilities resets the flag. The lists are not copied but asked of the
  // driver again, so names, state and device mode must be in place before that call.
  const bool lists = listsLoaded_ || other.listsLoaded_;
  device = other.device;
  driver = other.driver;
  port = other.port;
  state_ = other.state_;
  devMode_ = other.devMode_;
  LoadCapabilities(lists);
}

std::vector<uint8_t> PrinterSettings::DriverDevMode(HANDLE printer, const DEVMODEA* input, DWORD mode,
                                                    HWND window) const {
  char* name = const_cast<char*>(device.c_str());
  const LONG size = DocumentPropertiesA(nullptr, printer, name, nullptr, nullptr, 0);
  if (size <= 0) return {};
  std::vector<uint8_t> out(static_cast<size_t>(size));
  // The input is a copy: the driver may write the output over it.
  std::vector<uint8_t> in = CopyOf(input);
  DEVMODEA* inMode = in.empty() ? nullptr : reinterpret_cast<DEVMODEA*>(in.data());
  if (inMode) mode |= DM_IN_BUFFER;
  const LONG result = DocumentPropertiesA(window, printer, name, reinterpret_cast<DEVMODEA*>(out.data()),
                                          inMode, mode | DM_OUT_BUFFER);
  if (result < 0) return {};
  // Cancel returns IDCANCEL, which is positive and passes the test above; the empty result tells
  // Update to keep the mode it has.
  if (window && (mode & DM_IN_PROMPT) && result != IDOK) return {};
  return out;
}

DEVMODEA* PrinterSettings::Update(const PrinterSpec* spec, HWND window, int flags) {
  // With nothing asked and a mode at hand, the driver is not called.
  if (!flags && !window && !spec && !devMode_.empty()) return DevMode();
  // Remembered because choosing a printer or writing the setup drops the lists; the last step
  // loads them again if they were there.
  const bool listsWereLoaded = listsLoaded_;
  if (flags & kPrinterRereadDefault) ForgetDefaultPrinter();
  bool usingDefault = false;
  // The order is a precedence: an explicit wish for the default beats the setup's printer, and the
  // default is the fallback only while no device is named.
  if (flags & (kPrinterUseDefault | kPrinterRereadDefault)) {
    UseDefaultPrinter();
    usingDefault = true;
  } else if ((flags & kPrinterFromSpec) && spec && !spec->device.empty()) {
    SetPrinter(*spec);
  } else if (device.empty()) {
    usingDefault = UseDefaultPrinter();
  }
  PrinterHandle printer(device);
  if (!printer.Get()) {
    // The placeholder is not an empty name, so a later Update turns to the default only with a
    // default flag.
    state_ = kPrinterMissing;
    device = kNoPrinter;
    devMode_.clear();
    return nullptr;
  }
  SharedDefault& shared = Shared();
  if (devMode_.empty()) {
    // The first use of the default stores the driver's mode for sharing. As input below, it
    // carries over settings stored by MakeDefault; a printer chosen otherwise starts from the
    // driver's own settings.
    if (usingDefault && shared.devMode.empty())
      shared.devMode = DriverDevMode(printer.Get(), nullptr, 0, nullptr);
    const DEVMODEA* input = usingDefault && !shared.devMode.empty()
                                ? reinterpret_cast<const DEVMODEA*>(shared.devMode.data())
                                : nullptr;
    devMode_ = DriverDevMode(printer.Get(), input, 0, nullptr);
  } else {
    devMode_ = DriverDevMode(printer.Get(), DevMode(), 0, nullptr);
  }
  if (devMode_.empty()) {
    state_ = kPrinterInvalid;
    return nullptr;
  }
  // Must come before WriteDevMode, which asks for papers and bins: LoadCapabilities leaves them
  // empty in any other state.
  state_ = kPrinterReady;
  DWORD mode = 0;
  if (flags & kPrinterPrompt) mode |= DM_IN_PROMPT;
  if (spec) WriteDevMode(*spec);
  if (flags & kPrinterStoreDefaults) mode |= DM_UPDATE;
  // The driver answers for the device mode it is given, so lists loaded before the change may no
  // longer hold.
  if (mode || spec) LoadCapabilities(false);
  if (mode & DM_IN_PROMPT) {
    // Cancelling the driver's dialog leaves the device mode as it was.
    std::vector<uint8_t> chosen = DriverDevMode(printer.Get(), DevMode(), mode, window);
    if (!chosen.empty()) devMode_ = std::move(chosen);
  }
  if (listsWereLoaded) LoadCapabilities(true);
  return DevMode();
}

// A device mode carries one driver's private data and must not reach another driver; emptying it
// makes Update ask for a fresh one.
void PrinterSettings::SetPrinter(const PrinterSpec& spec) {
  device = spec.device;
  driver = spec.driver;
  port = spec.port;
  LoadCapabilities(false);
  devMode_.clear();
}

// The names pass through locals so that a failed lookup leaves this object's printer, mode and
// lists alone. The emptied mode lets Update start from the shared one.
bool PrinterSettings::UseDefaultPrinter() {
  std::string d, r, p;
  if (!GetSharedDefaultPrinter(&d, &r, &p)) return false;
  LoadCapabilities(false);
  devMode_.clear();
  device = d;
  driver = r;
  port = p;
  return true;
}

bool PrinterSettings::MakeDefault(int flags) {
  if ((flags & kPrinterMakeDefault) && DevMode()) {
    SharedDefault& shared = Shared();
    shared.device = device;
    shared.driver = driver;
    shared.port = port;
    // Storing the mode with the names keeps FillSharedFromProfile from replacing them with the
    // Windows default.
    shared.devMode = CopyOf(DevMode());
  }
  return true;
}

void PrinterSettings::ForgetDefaultPrinter() { Shared() = SharedDefault(); }

PrinterSettings& PrinterSettings::EnsureLists() {
  if (!listsLoaded_) LoadCapabilities(true);
  return *this;
}

void PrinterSettings::LoadCapabilities(bool load) {
  listsLoaded_ = false;
  binCodes_.clear();
  binNames_.clear();
  papers_.clear();
  paperNames_.clear();
  rotation_ = 0;
  fields_ = 0;
  if (!load) return;
  // Set even when the printer is not ready, so the accessors give empty lists without trying again
  // at each call.
  listsLoaded_ = true;
  if (state_ != kPrinterReady) return;
  const char* name = device.c_str();
  const char* out = port.c_str();
  DEVMODEA* mode = DevMode();
  // Each list is sized by the count the driver gives for it.
  auto count = [&](WORD capability) {
    // A failure is -1; as zero it skips the list instead of sizing a vector.
    const int n = DeviceCapabilitiesA(name, out, capability, nullptr, mode);
    return n > 0 ? n : 0;
  };
  const int papers = count(DC_PAPERS);
  if (papers > 0) {
    std::vector<WORD> codes(papers);
    // The extra byte lets the bounds test below accept the last full name: 3 names make 193 bytes,
    // and entry 2 ends at 192. Missing names become empty strings, so codes and names keep the
    // same index.
    std::vector<char> names(static_cast<size_t>(count(DC_PAPERNAMES)) * kPaperNameSize + 1, 0);
    std::vector<POINT> sizes(static_cast<size_t>(count(DC_PAPERSIZE)));
    DeviceCapabilitiesA(name, out, DC_PAPERS, reinterpret_cast<LPSTR>(codes.data()), mode);
    if (!sizes.empty())
      DeviceCapabilitiesA(name, out, DC_PAPERSIZE, reinterpret_cast<LPSTR>(sizes.data()), mode);
    if (names.size() > 1) DeviceCapabilitiesA(name, out, DC_PAPERNAMES, names.data(), mode);
    for (int i = 0; i < papers; ++i) {
      const bool sized = static_cast<size_t>(i) < sizes.size();
      papers_.push_back(
          {codes[i], sized ? static_cast<int>(sizes[i].x) : 0, sized ? static_cast<int>(sizes[i].y) : 0});
      const size_t at = static_cast<size_t>(i) * kPaperNameSize;
      paperNames_.push_back(at + kPaperNameSize < names.size()
                                ? std::string(names.data() + at, strnlen(names.data() + at, kPaperNameSize))
                                : std::string());
    }
  }
  const int bins = count(DC_BINS);
  if (bins > 0) {
    std::vector<WORD> codes(bins);
    std::vector<char> names(static_cast<size_t>(count(DC_BINNAMES)) * kBinNameSize + 1, 0);
    DeviceCapabilitiesA(name, out, DC_BINS, reinterpret_cast<LPSTR>(codes.data()), mode);
    if (names.size() > 1) DeviceCapabilitiesA(name, out, DC_BINNAMES, names.data(), mode);
    for (int i = 0; i < bins; ++i) {
      binCodes_.push_back(codes[i]);
      const size_t at = static_cast<size_t>(i) * kBinNameSize;
      binNames_.push_back(at + kBinNameSize < names.size()
                              ? std::string(names.data() + at, strnlen(names.data() + at, kBinNameSize))
                              : std::string());
    }
  }
  const int rotation = DeviceCapabilitiesA(name, out, DC_ORIENTATION, nullptr, mode);
  // A driver that gives no answer is taken to turn the page by 90 degrees.
  rotation_ = rotation < 0 ? 90 : rotation;
  const int fields = DeviceCapabilitiesA(name, out, DC_FIELDS, nullptr, mode);
  fields_ = fields > 0 ? static_cast<DWORD>(fields) : 0;
}

// The index serves PaperNames() as well, since both lists are filled together.
int PrinterSettings::PaperIndex(int code) {
  const std::vector<PaperEntry>& papers = Papers();
  for (size_t i = 0; i < papers.size(); ++i)
    if (papers[i].code == code) return static_cast<int>(i);
  return -1;
}

int PrinterSettings::BinIndex(int code) {
  const std::vector<int>& bins = BinCodes();
  for (size_t i = 0; i < bins.size(); ++i)
    if (bins[i] == code) return static_cast<int>(i);
  return -1;
}

bool PrinterSettings::HasPaper(int code) { return PaperIndex(code) >= 0; }

bool PrinterSettings::HasBin(int code) { return BinIndex(code) >= 0; }

int PrinterSettings::LandscapeRotation() { return EnsureLists().rotation_; }

int PrinterSettings::FindPaperSize(int width, int height, int unit, int flags) {
  static const std::vector<PaperEntry> none;
  // The driver's list is loaded only when wanted; the static empty one keeps both arms references,
  // so nothing is copied.
  return PaperTable::FindPaper(flags & kFindDriverPapers ? Papers() : none, width, height, unit, flags);
}

HDC PrinterSettings::CreateDC(int information) const {
  if (state_ != kPrinterReady) return nullptr;
  DEVMODEA* mode = const_cast<DEVMODEA*>(DevMode());
  // CreateDC is a windows.h macro that also renames this member, so the leading :: is needed to
  // reach the API function.
  return information ? ::CreateICA("WINSPOOL", device.c_str(), nullptr, mode)
                     : ::CreateDCA("WINSPOOL", device.c_str(), nullptr, mode);
}

void PrinterSettings::WriteDevMode(const PrinterSpec& spec) {
  DEVMODEA* mode = DevMode();
  if (!mode) return;
  mode->dmFields = 0;
  if (spec.bin && HasBin(spec.bin)) {
    mode->dmDefaultSource = static_cast<short>(spec.bin);
    mode->dmFields |= DM_DEFAULTSOURCE;
  }
  const PaperChoice choice = PaperTable::ChoosePaper(Papers(), spec);
  mode->dmOrientation = static_cast<short>(choice.orientation);
  mode->dmFields |= DM_ORIENTATION;
  // Without a paper code the paper stays unflagged, and the driver does not take it from this
  // mode.
  if (!choice.code) return;
  mode->dmPaperSize = static_cast<short>(choice.code);
  mode->dmFields |= DM_PAPERSIZE;
  // Nonzero only for a size of the user's own, already in the tenths of a millimetre DEVMODE uses:
  // 8500 thousandths arrive as 2159.
  if (choice.userWidth) {
    mode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    fields_ |= DM_PAPERWIDTH | DM_PAPERLENGTH;
    mode->dmPaperWidth = static_cast<short>(choice.userWidth);
    mode->dmPaperLength = static_cast<short>(choice.userLength);
  }
}

void PrinterSettings::ReadDevMode(PrinterSpec& spec, const DEVMODEA* mode) {
  if (!mode) return;
  if (mode->dmFields & DM_ORIENTATION) spec.orientation = mode->dmOrientation;
  if (mode->dmFields & DM_DEFAULTSOURCE) spec.bin = mode->dmDefaultSource;
  if (spec.paper == kUserPaper) spec.paper = 0;
  // A setup with no paper code keeps none, so its page size goes on deciding the paper.
  if (spec.paper && (mode->dmFields & DM_PAPERSIZE))
    spec.paper = mode->dmPaperSize == kUserPaper ? 0 : mode->dmPaperSize;
  // A width of 2100 tenths of a millimetre becomes 8268 thousandths of an inch.
  if (mode->dmFields & DM_PAPERWIDTH) spec.width = TenthsMmToUnits(mode->dmPaperWidth, kUnitThousandthsInch);
  if (mode->dmFields & DM_PAPERLENGTH)
    spec.height = TenthsMmToUnits(mode->dmPaperLength, kUnitThousandthsInch);
}
