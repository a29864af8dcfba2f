// The report text of a diagnostics run: level prefixes, counting, indents,
// the summary, the threshold and nesting.
#include "dbtools/diagnostics/Diagnostics.h"

#include <gtest/gtest.h>

#include "resources/ResourceIds.h"
#include "tests/dbtools/DiagFixture.h"

namespace {

// A kind of its own, checking nothing, with "Form" as its word.
class PlainDiagnostics : public Diagnostics {
 public:
  using Diagnostics::Diagnostics;
  // The sentence comes before the counts because it is written ahead of the base call. A nested
  // run passes through here as well: it gets the sentence, and the base adds no counts for it.
  void WriteSummary() override {
    WriteResultSentence("Form");
    Diagnostics::WriteSummary();
  }
  // Fills in the kind and the text but not the modal flag, which the tests still find set after a
  // modal Finish.
  void DescribeResult(DiagResult& result) override {
    result.kind = kDiagKindForm;
    result.body = body_;
  }
};

TEST(DiagnosticsText, OneLineBuiltFromPiecesCarriesOnePrefixAndCountsOnce) {
  RecordingHost host;
  PlainDiagnostics d(&host, nullptr, nullptr);
  // The arguments after the text are level, tabs, breaks after and breaks before. With no break
  // after it the line stays open, so the next piece joins it: its tab is written, but no second
  // prefix and no second count.
  d.AddLine("NAME", 3, 1, 0, 0);
  d.AddLine(" The field is not defined.", 3, 1, 1, 0);
  d.AddLine("next", 2, 0, 1, 1);
  EXPECT_EQ(d.Body(), "\t(E) NAME\t The field is not defined.\r\n\r\n(W) next\r\n");
  EXPECT_EQ(d.Count(3), 1);
  EXPECT_EQ(d.Count(2), 1);
  EXPECT_EQ(d.Highest(), 3);
}

TEST(DiagnosticsText, AppendLineAnswersTheLineAfterItsLeadingBreaks) {
  RecordingHost host;
  PlainDiagnostics d(&host, nullptr, nullptr);
  std::string text;
  EXPECT_EQ(d.AppendLine(text, "a", 0, 0, 1, 0), 0);
  EXPECT_EQ(d.AppendLine(text, "b", 0, 2, 0, 2), 3);
  EXPECT_EQ(text, "a\r\n\r\n\r\n\t\tb");
  EXPECT_EQ(d.Count(0), 0) << "plain lines are never counted";
}

TEST(DiagnosticsText, SummaryNamesEachLevelInTheSingularOnlyForOne) {
  RecordingHost host;
  PlainDiagnostics d(&host, nullptr, nullptr);
  d.AddLine("w1", 2, 0, 1, 0);
  d.AddLine("e1", 3, 0, 1, 0);
  d.AddLine("e2", 3, 0, 1, 0);
  // Threshold 5 lies above the fatal level 4, so no finding could open the window.
  d.Finish(5, false);
  const std::string tail =
      "There are errors in the Form that must be fixed to avoid unexpected results.\r\n"
      "\tSummary:\r\n"
      "\t0\tComments\r\n"
      "\t1\tWarning\r\n"
      "\t2\tErrors\r\n"
      "\t0\tFatal Errors\r\n";
  // Without this check a shorter body would make the unsigned subtraction below wrap around, and
  // substr would throw.
  ASSERT_GE(d.Body().size(), tail.size());
  EXPECT_EQ(d.Body().substr(d.Body().size() - tail.size()), tail);
  EXPECT_TRUE(host.shown.empty()) << "no window below the threshold";
}

TEST(DiagnosticsText, TheWindowOpensOnlyWhenTheWorstFindingReachesTheThreshold) {
  struct Case {
    int level;
    int threshold;
    bool shown;
  } cases[] = {{3, 3, true}, {2, 3, false}, {0, 0, true}, {4, 4, true}, {1, 2, false}};
  for (const Case& c : cases) {
    RecordingHost host;
    PlainDiagnostics d(&host, nullptr, nullptr);
    // Level 0 stands for a run without findings, which still opens a window when the threshold is
    // 0.
    if (c.level > 0) d.AddLine("finding", c.level, 0, 1, 0);
    EXPECT_EQ(d.Finish(c.threshold, false), c.level);
    ASSERT_EQ(host.shown.size(), c.shown ? 1u : 0u) << c.level << " at " << c.threshold;
    if (c.shown) {
      EXPECT_EQ(host.shown[0].kind, kDiagKindForm);
    }
  }
}

TEST(DiagnosticsText, CancelInAModalWindowAnswersCancelled) {
  RecordingHost host;
  // The fixture's host gives this answer for each window, so the two halves differ in the modal
  // argument alone: the modal run loses its level 3 to kDiagCancelled, the modeless one keeps it.
  host.answer = kDiagWindowCancelled;
  PlainDiagnostics d(&host, nullptr, nullptr);
  d.AddLine("finding", 3, 0, 1, 0);
  EXPECT_EQ(d.Finish(0, true), kDiagCancelled);
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_TRUE(host.shown[0].modal);

  RecordingHost modeless;
  modeless.answer = kDiagWindowCancelled;
  PlainDiagnostics m(&modeless, nullptr, nullptr);
  m.AddLine("finding", 3, 0, 1, 0);
  EXPECT_EQ(m.Finish(0, false), 3) << "a modeless window's answer is no cancel";
}

TEST(DiagnosticsText, ANestedRunWritesItsSentenceButNoSummaryAndAddsItsCounts) {
  RecordingHost host;
  PlainDiagnostics parent(&host, nullptr, nullptr);
  parent.AddLine("parent", 1, 0, 1, 0);
  {
    PlainDiagnostics nested(&host, nullptr, &parent);
    nested.AddLine("nested", 3, 1, 1, 0);
    // Threshold 0 would open a window for a run without a parent.
    EXPECT_EQ(nested.Finish(0, false), 3);
    EXPECT_EQ(nested.Body().find("Summary"), std::string::npos);
  }
  EXPECT_TRUE(host.shown.empty()) << "a nested run shows no window of its own";
  EXPECT_EQ(parent.Count(1), 1);
  EXPECT_EQ(parent.Count(3), 1);
  EXPECT_EQ(parent.Highest(), 3);
  // Looked up after the nested object is gone, so the parent must hold the text itself.
  EXPECT_NE(
      parent.Body().find("\t(E) nested\r\n"
                         "There are errors in the Form that must be fixed to avoid unexpected results.\r\n"),
      std::string::npos);
}

TEST(DiagnosticsText, WithoutADatabaseRunWritesNothing) {
  RecordingHost host;
  PlainDiagnostics d(&host, nullptr, nullptr);
  // The other tests call Finish directly because it works without a database, whereas Run gives up
  // before it writes even a title.
  EXPECT_EQ(d.Run(0, false), kDiagNoDatabase);
  EXPECT_TRUE(d.Body().empty());
  EXPECT_TRUE(d.Title().empty());
  EXPECT_TRUE(host.shown.empty());
}

}  // namespace
