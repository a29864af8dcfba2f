/*
 * Follows the menu highlight and updates the status bar and the help manager together. Closing the
 * menu ends help mode and forgets the menu context. For a command, the string table is tried first
 * and the fixed command ranges after it. Either the bar or the help manager may be absent, and the
 * other is still served.
 */
#include "services/help/MenuHelp.h"

#include <string>

#include "platform/owl/Application.h"
#include "services/AppServices.h"
#include "services/statusbar/DDStatusBar.h"
#include "services/help/HelpManager.h"
#include "services/messages/ResourceStrings.h"

namespace {

constexpr size_t kMaxHelpLine = 80;

}  // namespace

const char* MenuRangeHelpText(unsigned command) {
  // Each range holds six commands; the numbers between them, such as 136 to 139, fall through to
  // null.
  if (command >= 130 && command <= 135) return "Open the selected database";
  if (command >= 140 && command <= 145) return "Open the selected form";
  if (command >= 150 && command <= 155) return "Print the selected report";
  if (command >= 160 && command <= 165) return "Display the selected report in a window";
  if (command >= 170 && command <= 175) return "Open a report design window for the selected report";
  return nullptr;
}

void ShowMenuHelp(const owl::Message& msg) {
  AppServices* app = Services();
  owl::Application* application = owl::Application::Current();
  if (!app || !application) return;
  DDStatusBar* bar = app->StatusBar();
  HelpManager* help = app->Help();
  if (msg.MenuClosed()) {
    if (bar) bar->SetMenuHelpMode(false);
    if (help) help->ClearMenuContext();
    return;
  }
  // Help mode is switched on at the first highlight only, not again for each item.
  if (bar && !bar->IsMenuHelpMode()) bar->SetMenuHelpMode(true);
  // A popup is named by its position, which is no command.
  if (msg.MenuFlags() & MF_POPUP) {
    if (bar) bar->SetMenuHelpText(nullptr);
    return;
  }
  unsigned item = msg.MenuItem();
  std::string text;
  if (ResourceStrings(application->Instance()).Load(static_cast<int>(item), text)) {
    if (text.size() > kMaxHelpLine) text.resize(kMaxHelpLine);
    if (bar) bar->SetMenuHelpText(text.c_str());
    if (help) help->SetMenuContext(item);
    return;
  }
  if (bar) bar->SetMenuHelpText(MenuRangeHelpText(item));
}
