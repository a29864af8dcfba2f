// The base of the design-mode window tests: a copy of the sample with the
// customer entry form stored as CUSTENTRY, the program started on it and
// its frame shown.
#pragma once

#include <gtest/gtest.h>

#include "forms/datawindow/Form.h"
#include "shell/FMgrMain.h"
#include "tests/services/UserInput.h"
#include "tests/shell/DatabaseFixture.h"
#include "tests/shell/OpenForms.h"
#include "tests/shell/SampleForms.h"

class EntryFormTest : public DatabaseTest {
 protected:
  static constexpr const char* kEntryForm = "CUSTENTRY";

  void SetUp() override {
    DatabaseTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(CopySample());
    ASSERT_NO_FATAL_FAILURE(StoreInSample(HostPathOf("SAMPLE"), *CustomerEntryForm(kEntryForm, "Entry")));
    ASSERT_NO_FATAL_FAILURE(StartOnSampleShown(""));
  }
  // The stored form opened, with its frame in front.
  Form* Open(const char* id) {
    Form* form = OpenStoredForm(Frame(), id);
    Pump();
    if (form) {
      EXPECT_TRUE(input_.Foreground(Frame()->Handle()));
    }
    return form;
  }

  UserInput input_{[this] { Pump(); }};
};
