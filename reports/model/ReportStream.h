// The report stream as _REPORTS records and report files hold it: a 16-byte
// header, then the report body (ReportBody.cpp).
//
// Header (16 bytes):
//   0  5  signature "RPT", a NUL and one byte written 0, ignored on reading
//   5  2  version (202 written; older versions are read and converted)
//   7  9  id of the database the report was written in, NUL-terminated
//
// A stream is at most kReportStreamLimit bytes: the REPORT field of
// _REPORTS holds no more, and the 15000-byte stream buffer a reader copies a
// stored value into is larger, so this one limit decides what may be
// stored. A report whose stream is longer is refused, never stored cut.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/ResourceIds.h"

class Database;
class MsgMgr;
class PStream;
class Report;
class StyleLoader;

constexpr int kReportHeaderSize = 16;
constexpr size_t kReportStreamBuffer = 15000;
constexpr size_t kReportStreamLimit = 9999;

struct ReportFileHeader {
  int version = 202;
  std::string databaseId;

  // REQUIRES: `out` holds kReportHeaderSize bytes.
  void Encode(uint8_t* out) const;
  // False when the signature is not "RPT".
  // REQUIRES: `in` holds kReportHeaderSize bytes.
  bool Decode(const uint8_t* in);
};

// Writes the header with the database id.
bool WriteReportHeader(PStream& stream, const char* databaseId);

// The whole stream of a report into `out`: 0, or IDS_REPORT_TOO_LARGE when
// it passes the limit (shown through `messages` when given; `out` is then
// empty).
int WriteReportStream(Report& report, const char* databaseId, std::vector<uint8_t>& out, MsgMgr* messages);

// Reads a whole stream. Null when it is not a report, is longer than the
// stream buffer, or is damaged or cut short (IDS_NOT_A_REPORT_FILE in `*status`
// and shown through `messages`); nothing is built then. A report of another
// database than `database` is read after message 4030.
std::unique_ptr<Report> ReadReportStream(const uint8_t* data, size_t size, Database* database,
                                         StyleLoader* styles, MsgMgr* messages, int* status);
