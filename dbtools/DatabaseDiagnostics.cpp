/*
 * Answers a run from the database pointer alone, without looking into the database.
 */
#include "dbtools/DatabaseDiagnostics.h"

DatabaseDiagnostics::DatabaseDiagnostics(owl::Window*, Database* database, int) : database_(database) {}

int DatabaseDiagnostics::Run(int, int) { return database_ ? 0 : -1; }
