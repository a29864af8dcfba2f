// The fixture of the window tests on a copy of the sample database: the
// program started on it, stored forms and lists opened and placed as a
// user places them, modal dialogs run with a script acting in them, and
// screenshots of the desktop.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/shell/DatabaseFixture.h"

class Form;
class FormDesign;
class TvMDIChild;

class SampleDesktopTest : public DatabaseTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the program on the sample database.
  void StartSample(bool saveDesktop);
  void Restart();
  // File Open of the stored record with the id.
  void OpenStored(const char* id);
  // Opens the stored design and moves its host to the rectangle.
  void OpenAt(const char* id, RECT r);
  // The hosts of the open forms and lists, in the desktop's order.
  std::vector<TvMDIChild*> Hosts() const;
  // The stored design of a form, as the frame reads it; null when missing.
  std::unique_ptr<FormDesign> StoredForm(const char* id, int* version);
  // A form of the design on the desktop, as the frame opens a stored one.
  Form* OpenDesign(std::unique_ptr<FormDesign> design, int version);
  // The FORMTYPE of the stored record, -1 when there is none.
  int StoredType(const char* id) const;
  // The whole screen, into the test build's directory.
  void Screenshot(const char* name);
};
