/*
 * Setup answers null for any arguments, so there is nothing for the release call to free.
 */
#include "reports/ReportOutput.h"

ReportOutput::ReportOutput(owl::Window*) {}

PrinterSettings* ReportOutput::PrinterSetup(int, const PageSpec*) { return nullptr; }

void ReportOutput::FreePrinterSettings() {}
