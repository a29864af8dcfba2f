/*
 * Maps the two design failures to user messages; other statuses give 0.
 */
#include "designs/DesignStatus.h"

#include "resources/ResourceIds.h"

int DesignMessageId(int status) {
  switch (status) {
    case kDesignDamaged:
      return IDS_NOT_A_FORM;
    case kDesignTooLarge:
      return IDS_DESIGN_TOO_LARGE;
    default:
      return 0;
  }
}
