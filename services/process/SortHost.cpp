/*
 * Holds one unowned host pointer for sorters to fetch; null until set.
 */
#include "services/process/SortHost.h"

namespace {

SortHost* currentHost = nullptr;

}  // namespace

void SetSortHost(SortHost* host) { currentHost = host; }

SortHost* GetSortHost() { return currentHost; }
