/*
 * Turns the values held by live figures into screen cells, as late as possible. A constructor
 * registers its figure with the console, WritePendingFigures later writes those whose value moved,
 * and the destructor writes what is left and unregisters the figure. The console's figure array,
 * last-set pointer and count pointer are shared by these steps, so a figure and the count it reads
 * must stay alive while registered.
 */
#include "console/live_figure.h"

#include <algorithm>
#include <stdexcept>

#include "console/screen_layout.h"
#include "values/calendar.h"
#include "values/number_text.h"

namespace rolstat {
namespace {

constexpr int kFieldWidth = 4;

// Writes the pending figures into `screen`, the one set last at the end,
// where the cursor is left; `written` tells each that it is done.
template <typename Written>
void WriteFigures(const Console& console, Screen& screen, Written&& written) {
  // With a figure set at count 5 and the count now 6, the counted figure goes last; if the rising
  // value also rose at 6, that one does, because the scan stores it after counting.
  LiveFigure* last = console.last_figure;
  // A rise of the count after the last Set makes its figure the one set last.
  if (console.counted != nullptr && console.counted->pending() &&
      (last == nullptr || !last->pending() || last->CountedSince())) {
    last = console.counted;
  }
  // A rise at the count as it stands came after every other change.
  if (console.rising != nullptr && console.rising->pending() && console.rising->RoseLast()) {
    last = console.rising;
  }
  for (int i = 0; i < console.figure_count; ++i) {
    LiveFigure* figure = console.figures[static_cast<size_t>(i)];
    if (figure == last || !figure->pending()) continue;
    figure->WriteInto(screen);
    written(*figure);
  }
  if (last != nullptr && last->pending()) {
    last->WriteInto(screen);
    written(*last);
  }
}

}  // namespace

void WritePendingFigures(Console& console) {
  console.figures_pending = false;
  WriteFigures(console, console.screen, [](LiveFigure& figure) { figure.Written(); });
  ++console.screen.generation;
}

Screen SettledScreen(const Console& console) {
  // Works on a copy and marks nothing as written, so the figures stay pending for the console's
  // own screen.
  Screen screen = console.screen;
  if (FiguresPending(console)) WriteFigures(console, screen, [](const LiveFigure&) {});
  return screen;
}

LiveFigure::LiveFigure(Console& console, int row, int column, FigureForm form)
    : console_(console), row_(row), column_(column), form_(form) {
  if (console.figure_count >= kMostLiveFigures) throw std::length_error("too many live figures");
  console.figures[static_cast<size_t>(console.figure_count++)] = this;
}

LiveFigure::LiveFigure(Console& console, int row, int column, FigureForm form, const int32_t& count)
    : LiveFigure(console, row, column, form) {
  // The delegated constructor has already registered the figure, so a throw here runs the
  // destructor, which takes it out again.
  if (console.counted != nullptr) throw std::logic_error("one counted figure at a time");
  count_ = &count;
  // Starting level with the count means nothing is pending until the count moves.
  value_ = count;
  console.counted = this;
  console.count = &count;
}

LiveFigure::LiveFigure(Console& console, int row, int column, FigureForm form, const int32_t& value,
                       const int32_t& risen_at)
    : LiveFigure(console, row, column, form) {
  if (console.counted == nullptr) throw std::logic_error("a rising figure needs a count");
  if (console.rising != nullptr) throw std::logic_error("one rising figure at a time");
  count_ = &value;
  value_ = value;
  risen_at_ = &risen_at;
  console.rising = this;
}

LiveFigure::~LiveFigure() {
  // This writes every pending figure, not just this one, which keeps the cursor order right.
  if (pending()) {
    WritePendingFigures(console_);
    console_.terminal.Update(console_.screen, false);
  }
  // Closes the gap in order: A, B, C without B becomes A, C, null, with a count of 2.
  auto first = console_.figures.begin();
  auto last = first + console_.figure_count;
  auto kept_end = std::remove(first, last, this);
  console_.figure_count = static_cast<int>(kept_end - first);
  std::fill(kept_end, last, nullptr);
  if (console_.last_figure == this) console_.last_figure = nullptr;
  if (console_.rising == this) console_.rising = nullptr;
  if (console_.counted == this) {
    console_.counted = nullptr;
    // Other figures' Set still reads through this pointer, so it must not keep pointing at the
    // scan's count.
    console_.count = &Console::kNoCount;
  }
}

void LiveFigure::WriteIfNarrower(int64_t value) {
  // The grouped tail is always six wide, a date eight.
  if (form_ != FigureForm::kField4) return;
  // Set calls this before storing the new value, so value_ is still the pending one.
  const size_t now = ShortFieldNumberText(value_, kFieldWidth).size;
  if (ShortFieldNumberText(value, kFieldWidth).size < now) WritePendingFigures(console_);
}

void LiveFigure::WriteInto(Screen& screen) const {
  PlaceCursor(screen, row_, column_);
  switch (form_) {
    case FigureForm::kField4:
      PutText(screen, ShortFieldNumberText(Value(), kFieldWidth));
      return;
    case FigureForm::kGroupedTail: {
      const GroupedText grouped = GroupedNumberChars(Value());
      PutText(screen, std::string_view(grouped).substr(kGroupedWidth - kUsersReadWidth));
      return;
    }
    case FigureForm::kDate: {
      const DayText date = DayNumberDateText(static_cast<int32_t>(Value()));
      PutText(screen, std::string_view(date.data(), date.size()));
      return;
    }
  }
}

}  // namespace rolstat
