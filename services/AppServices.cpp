/*
 * Keeps one unowned pointer that SetServices replaces and Services returns.
 */
#include "services/AppServices.h"

namespace {

AppServices* installed = nullptr;

}  // namespace

AppServices* Services() { return installed; }

void SetServices(AppServices* services) { installed = services; }
