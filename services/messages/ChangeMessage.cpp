/*
 * Keeps the registered number; a failed registration is tried again next call.
 */
#include "services/messages/ChangeMessage.h"

UINT DbChangeMessage() {
  static UINT message = 0;
  if (message == 0) message = RegisterWindowMessageA("DBChangeNotification");
  return message;
}
