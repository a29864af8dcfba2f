// Feeds arbitrary bytes to the report stream reader. The first two bytes
// pick the stream's version (so old and current readers are both reached),
// the rest is the body. A report it takes must be written again (or refused
// as too large) and read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "reports/model/Report.h"
#include "reports/model/ReportStream.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const int kVersions[] = {100, 119, 120, 150, 201, 202};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> stream(kReportHeaderSize);
  ReportFileHeader header;
  header.version = kVersions[data[0] % (sizeof kVersions / sizeof kVersions[0])];
  header.databaseId = "SAMPLE";
  header.Encode(stream.data());
  stream.insert(stream.end(), data + 1, data + size);
  std::unique_ptr<Report> report =
      ReadReportStream(stream.data(), stream.size(), nullptr, nullptr, nullptr, nullptr);
  if (!report) return 0;
  for (int i = 0; i < report->GetElementCount(); ++i)
    for (int line = 0; line < report->ElementAt(i)->Text().NumLines(); ++line)
      report->ElementAt(i)->ExpandLine(line);
  std::vector<uint8_t> written;
  if (WriteReportStream(*report, "SAMPLE", written, nullptr) != 0) return 0;
  std::unique_ptr<Report> again =
      ReadReportStream(written.data(), written.size(), nullptr, nullptr, nullptr, nullptr);
  Check(again != nullptr);
  std::vector<uint8_t> rewritten;
  Check(WriteReportStream(*again, "SAMPLE", rewritten, nullptr) == 0);
  Check(rewritten == written);
  return 0;
}
