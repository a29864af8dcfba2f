/*
 * Wraps a report body in a 16-byte header and unwraps it again. Writing builds header and body in
 * a memory stream and hands the bytes over only when both succeed and the length is within the
 * limit. Reading needs an acceptable size and the signature before it passes the rest, with the
 * header's version, to Report::ReadBody. Failures end as one resource id, returned or put in the
 * caller's status.
 */
#include "reports/model/ReportStream.h"

#include <cstring>

#include "services/messages/MsgMgr.h"
#include "db/Database.h"
#include "db/fields/FixedText.h"
#include "base/Coding.h"
#include "base/MemoryStream.h"
#include "reports/model/Report.h"

namespace {

const uint8_t kSignature[] = {'R', 'P', 'T', 0};

int Refuse(int message, MsgMgr* messages, int* status) {
  if (status) *status = message;
  if (messages) messages->Notify(message);
  return message;
}

}  // namespace

void ReportFileHeader::Encode(uint8_t* out) const {
  // Clearing first gives the byte at offset 4, which nothing below writes, its fixed 0.
  std::memset(out, 0, kReportHeaderSize);
  std::memcpy(out, kSignature, sizeof kSignature);
  EncodeFixed16(out + 5, static_cast<uint16_t>(version));
  PutFixedText(out + 7, kIdWidth, databaseId.c_str());
}

bool ReportFileHeader::Decode(const uint8_t* in) {
  if (std::memcmp(in, kSignature, sizeof kSignature) != 0) return false;
  version = DecodeSigned16(in + 5);
  databaseId = FixedText(in + 7, kIdWidth);
  return true;
}

bool WriteReportHeader(PStream& stream, const char* databaseId) {
  ReportFileHeader header;
  header.version = kCurrentReportVersion;
  header.databaseId = databaseId ? databaseId : "";
  uint8_t bytes[kReportHeaderSize];
  header.Encode(bytes);
  return stream.WriteBytes(bytes, sizeof bytes);
}

int WriteReportStream(Report& report, const char* databaseId, std::vector<uint8_t>& out, MsgMgr* messages) {
  out.clear();
  MemoryStream stream(kReportStreamBuffer);
  // The buffer takes 15000 bytes but the limit is 9999, so a 12000-byte stream can be built in
  // full and is then refused by the length test.
  if (!WriteReportHeader(stream, databaseId) || report.Write(stream) < 0 ||
      stream.Length() > kReportStreamLimit) {
    if (messages) messages->Notify(IDS_REPORT_TOO_LARGE, static_cast<int>(kReportStreamLimit));
    return IDS_REPORT_TOO_LARGE;
  }
  out.assign(stream.Data(), stream.Data() + stream.Length());
  return 0;
}

std::unique_ptr<Report> ReadReportStream(const uint8_t* data, size_t size, Database* database,
                                         StyleLoader* styles, MsgMgr* messages, int* status) {
  if (status) *status = 0;
  ReportFileHeader header;
  if (!data || size < kReportHeaderSize || size > kReportStreamBuffer) {
    Refuse(IDS_NOT_A_REPORT_FILE, messages, status);
    return nullptr;
  }
  if (database && messages && !SameId(FixedText(data + 7, kIdWidth), database->GetId().c_str()))
    messages->Notify(IDS_FORM_OTHER_DATABASE);
  if (!header.Decode(data)) {
    Refuse(IDS_NOT_A_REPORT_FILE, messages, status);
    return nullptr;
  }
  MemoryStream stream(data + kReportHeaderSize, size - kReportHeaderSize);
  // The body's own status goes no further: whatever made ReadBody return null is reported as
  // IDS_NOT_A_REPORT_FILE.
  int bodyStatus = 0;
  std::unique_ptr<Report> report = Report::ReadBody(stream, header.version, database, styles, &bodyStatus);
  if (!report) Refuse(IDS_NOT_A_REPORT_FILE, messages, status);
  return report;
}
