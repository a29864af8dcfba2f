/*
 * Keeps one process-wide maker pointer, null until one is installed; a later call replaces it.
 */
#include "services/process/PriorityField.h"

namespace {

PriorityFieldMaker installedMaker = nullptr;

}  // namespace

void SetPriorityFieldMaker(PriorityFieldMaker maker) { installedMaker = maker; }

PriorityFieldMaker GetPriorityFieldMaker() { return installedMaker; }
