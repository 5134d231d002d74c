#include "console/live_figure.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/keyboard_entry.h"
#include "console_fixture.h"
#include "values/calendar.h"
#include "values/number_text.h"

namespace rolstat {
namespace {

// One step of a scan's screen work: a figure set, the count counted, the
// rising value raised, or other console work.
struct Step {
  enum Kind { kSet, kCount, kRise, kColours, kToRow, kKeep } kind;
  int figure = 0;     // kSet
  int64_t value = 0;  // kSet, kRise; the row for kToRow; colours fg * 16 + bg
};

struct Place {
  int row;
  int column;
  FigureForm form;
};
const Place kPlaces[] = {{14, 44, FigureForm::kField4},
                         {14, 52, FigureForm::kField4},
                         {14, 59, FigureForm::kDate},
                         {17, 50, FigureForm::kGroupedTail},
                         {15, 66, FigureForm::kDate}};
// The counted figure's place.
const Place kCounted = {16, 36, FigureForm::kField4};
// The rising figure's place.
const Place kRising = {18, 20, FigureForm::kField4};

// What writing the figure at every change writes.
std::string EagerText(const Place& place, const Step& step) {
  switch (place.form) {
    case FigureForm::kField4:
      return FieldNumberText(step.value, 4);
    case FigureForm::kGroupedTail:
      return GroupedNumberText(step.value).substr(7);
    case FigureForm::kDate:
      return DayNumberToText(static_cast<int32_t>(step.value));
  }
  return {};
}

void ExpectSameScreen(const Screen& lazy, const Screen& eager, const std::string& when) {
  for (int row = 1; row <= kScreenRows; ++row) {
    EXPECT_EQ(lazy.cells[row - 1], eager.cells[row - 1]) << when << ", row " << row;
  }
  EXPECT_EQ(lazy.row, eager.row) << when;
  EXPECT_EQ(lazy.column, eager.column) << when;
  EXPECT_EQ(lazy.foreground, eager.foreground) << when;
  EXPECT_EQ(lazy.background, eager.background) << when;
}

// Runs `steps` on two consoles: on one through live figures, on the other
// writing each change at once. At every step, and once the figures have
// ended, the screens must be the same (the live one as a frame shows it).
void ExpectLikeWritingEveryChange(const std::vector<Step>& steps, bool frames_due) {
  FakeConsole lazy;
  FakeConsole eager;
  lazy.terminal.SetFramesDue(frames_due);
  for (FakeConsole* f : {&lazy, &eager}) {
    ApplyColours(f->console, 14, 1);
    MoveCursor(f->console, 3, 3);
  }
  {
    int32_t count = 0;
    const LiveFigure counted(lazy.console, kCounted.row, kCounted.column, kCounted.form, count);
    int32_t rising_value = 0;
    int32_t risen_at = 0;
    const LiveFigure rising(lazy.console, kRising.row, kRising.column, kRising.form, rising_value,
                            risen_at);
    std::vector<std::unique_ptr<LiveFigure>> figures;
    for (const Place& place : kPlaces) {
      figures.push_back(
          std::make_unique<LiveFigure>(lazy.console, place.row, place.column, place.form));
    }
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      switch (step.kind) {
        case Step::kSet: {
          const Place& place = kPlaces[step.figure];
          figures[step.figure]->Set(step.value);
          MoveCursor(eager.console, place.row, place.column);
          WriteText(eager.console, EagerText(place, step));
          break;
        }
        case Step::kCount:
          ++count;
          MoveCursor(eager.console, kCounted.row, kCounted.column);
          WriteText(eager.console, FieldNumberText(count, 4));
          break;
        case Step::kRise:
          rising_value = static_cast<int32_t>(step.value);
          risen_at = count;
          MoveCursor(eager.console, kRising.row, kRising.column);
          WriteText(eager.console, FieldNumberText(step.value, 4));
          break;
        case Step::kColours:
          for (FakeConsole* f : {&lazy, &eager})
            ApplyColours(f->console, int(step.value / 16), int(step.value % 16));
          break;
        case Step::kToRow:
          for (FakeConsole* f : {&lazy, &eager}) MoveCursorToRow(f->console, int(step.value));
          break;
        case Step::kKeep:
          for (int k = 0; k < int(kFrameStride); ++k) KeepScreenCurrent(lazy.console);
          break;
      }
      ExpectSameScreen(SettledScreen(lazy.console), eager.console.screen,
                       "step " + std::to_string(i));
    }
  }
  ExpectSameScreen(lazy.console.screen, eager.console.screen, "after the figures ended");
  EXPECT_EQ(lazy.console.figure_count, 0);
  EXPECT_FALSE(lazy.console.figures_pending);
}

Step Set(int figure, int64_t value) { return {Step::kSet, figure, value}; }
Step Count() { return {Step::kCount}; }
Step Rise(int64_t value) { return {Step::kRise, 0, value}; }
Step Colours(int foreground, int background) {
  return {Step::kColours, 0, foreground * 16 + background};
}
Step ToRow(int row) { return {Step::kToRow, 0, row}; }
Step Keep() { return {Step::kKeep}; }

TEST(LiveFigure, TheScreenIsWhatWritingEveryChangeLeaves) {
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      // A narrower text leaves the end of the wider one before it.
      {"LowestNumberFallingBelowFiveDigits",
       {Set(0, 12345), Set(0, 10005), Set(0, 999), Set(0, 5)}},
      {"NegativeNumbers", {Set(0, -5), Set(0, -12345), Set(0, 3), Set(1, -999), Set(1, 0)}},
      // Other screen work between the changes: the figures keep the colours
      // they were set in, and the cursor stands after the one set last.
      {"AmongOtherScreenWork",
       {Set(0, 20), Set(1, 7), Set(0, 19), Set(2, 33675), Colours(15, 0), Set(1, 10000), Keep(),
        Set(0, 18), Set(3, 1234567), ToRow(20), Set(3, 1234568), Set(1, 10001), Colours(7, 0),
        Set(0, 12), ToRow(9)}},
      {"EveryFigureSetMoreThanOnce",
       {Set(3, 1), Set(1, 1), Set(0, 99999), Set(2, 36523), Set(3, 2), Set(1, 2), Keep(), Set(0, 1),
        Set(2, 36524)}},
      // A date made only when shown: rising, falling, out of range, among
      // the other figures and frames.
      // The counted figure is the one set last whenever it rose last.
      {"ACountAmongTheFigures",
       {Count(),       Set(0, 20),    Count(),    Count(),        Keep(),  Set(1, 7),
        Set(4, 33962), Count(),       Set(0, 19), Colours(15, 0), Count(), Keep(),
        Count(),       Set(3, 12),    ToRow(20),  Set(1, 8),      Keep(),  Keep(),
        Count(),       Colours(7, 0), Set(0, 3),  Count()}},
      // The rising figure is the one set last when it rose at the count as
      // it stands (after every other change at that count), not once the
      // count rose again.
      {"ARisingValueAmongTheFigures",
       {Count(),      Rise(1),      Count(),   Set(0, 20),   Rise(2),        Keep(),
        Count(),      Rise(3),      Count(),   Keep(),       Set(1, 7),      Count(),
        Set(0, 19),   Rise(4),      Count(),   Set(1, 6),    Colours(15, 0), Rise(99999),
        Count(),      Rise(100000), ToRow(20), Count(),      Set(2, 33675),  Keep(),
        Rise(100001), Count(),      Set(0, 3), Rise(100002), Keep()}},
      {"Dates",
       {Set(4, 33962), Set(0, 3), Set(4, 33963), Keep(), Set(4, 32872), Colours(15, 0),
        Set(4, 65535), Set(3, 7), Set(4, 36584), Keep(), Set(4, 0)}},
  };
  for (const auto& c : cases) {
    for (const bool frames_due : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (frames_due ? ", frames due" : ", off a terminal"));
      ExpectLikeWritingEveryChange(c.steps, frames_due);
    }
  }
}

TEST(LiveFigure, OffATerminalNothingIsWrittenUntilOtherScreenWork) {
  FakeConsole f;
  const uint64_t generation = f.console.screen.generation;
  const int updates = f.terminal.updates();
  {
    LiveFigure count(f.console, 14, 36, FigureForm::kField4);
    for (int n = 1; n <= 1000; ++n) {
      count.Set(n);
      KeepScreenCurrent(f.console);
    }
    EXPECT_EQ(f.console.screen.generation, generation);
    EXPECT_EQ(f.terminal.updates(), updates);
    EXPECT_EQ(f.Cells(14, 36, 39), "    ");
    MoveCursor(f.console, 20, 1);
    EXPECT_EQ(f.Cells(14, 36, 39), "1000");
    count.Set(1001);
  }
  EXPECT_EQ(f.Cells(14, 36, 39), "1001") << "the last value is written when the figure ends";
  EXPECT_EQ(f.console.screen.row, 14);
  EXPECT_EQ(f.console.screen.column, 40);
}

TEST(LiveFigure, AFrameThatIsDueShowsTheFigureAsItStandsThen) {
  FakeConsole f;
  f.terminal.SetFramesDue(true);
  LiveFigure count(f.console, 17, 50, FigureForm::kGroupedTail);
  for (int n = 1; n <= 5000; ++n) {
    count.Set(n);
    KeepScreenCurrent(f.console);
    if (n == int(kFrameStride)) {
      EXPECT_EQ(f.terminal.urgent_updates(), 1);
      EXPECT_EQ(f.terminal.first_urgent_generation(), f.console.screen.generation);
      EXPECT_EQ(f.Cells(17, 50, 55), "    64");
    }
  }
  EXPECT_EQ(f.terminal.urgent_updates(), 5000 / int(kFrameStride));
  EXPECT_EQ(f.Cells(17, 50, 55), " 4,992");
}

// Whatever shows the screen (a key read or polled, a tone, a wait, the
// final screen) shows it with the figures' last values in.
TEST(LiveFigure, EveryWayTheScreenIsShownShowsTheLastValue) {
  const struct {
    const char* name;
    void (*show)(Console&);
  } cases[] = {
      {"ReadKey", [](Console& c) { ReadKey(c); }},
      {"PollKey", [](Console& c) { PollKey(c); }},
      {"PlayTone", [](Console& c) { PlayTone(c, 440, 2); }},
      {"ShowScreen", [](Console& c) { ShowScreen(c); }},
      {"TimedWait", [](Console& c) { TimedWait(c, 1); }},
      {"FinishScreen", [](Console& c) { FinishScreen(c); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeConsole f;
    f.clock.SetSeconds(100.0);
    f.keyboard.Type(Key{'x', 45});
    LiveFigure count(f.console, 14, 36, FigureForm::kField4);
    count.Set(42);
    c.show(f.console);
    EXPECT_EQ(f.Cells(14, 36, 39), "  42");
    if (f.terminal.finished_screen()) {
      EXPECT_EQ(f.terminal.finished_screen()->At(14, 39).code, '2');
    } else {
      EXPECT_EQ(f.terminal.first_urgent_generation(), f.console.screen.generation);
    }
  }
}

}  // namespace
}  // namespace rolstat
