#pragma once
// A figure on the screen that a scan changes at nearly every record (a
// count, the highest number so far). The scan sets the figure's value; its
// text is made and written into the screen only when it is about to be
// seen: when a frame goes out, before any other screen work, and when the
// figure ends with its scan. The screen then holds exactly what writing the
// text at every change would have left there (cells, colours, cursor), so
// the frames a terminal shows and the final screen are the same, for a
// fraction of the work; off a terminal each figure is written once.

#include <cstdint>

#include "console/console.h"

namespace rolstat {

enum class FigureForm : uint8_t {
  kField4,       // FieldNumberText (n, 4)
  kGroupedTail,  // the last kUsersReadWidth characters of GroupedNumberText (n)
  kDate,         // a DayNumber, as its MM/DD/YY text (DayNumberDateText): made only when shown
};

// For tests only: the screen as it stands once the figures are written in,
// what a frame would show now, made by the same writing as the program's.
// Changes nothing.
Screen SettledScreen(const Console& console);

class LiveFigure {
 public:
  // Written at (row, column), in the colours in force when it was set.
  // Figures shown at one time never share cells; at most kMostLiveFigures.
  LiveFigure(Console& console, int row, int column, FigureForm form);
  // A count the scan keeps in `count`, which only rises, shown in the
  // colours in force now: the figure reads it when it is shown, so that
  // counting is all the scan does. Each rise counts as the figure being set,
  // and the other figures' Sets are told apart from it by the count they
  // were made at. One such figure at a time.
  LiveFigure(Console& console, int row, int column, FigureForm form, const int32_t& count);
  // A value the scan keeps in `value`, which only rises, shown in the
  // colours in force now, with `risen_at` holding the counted figure's count
  // at its last rise: each rise comes after every other change made at that
  // count, so the scan keeps a compare and two stores. Made while a counted
  // figure is shown; one such figure at a time.
  LiveFigure(Console& console, int row, int column, FigureForm form, const int32_t& value,
             const int32_t& risen_at);
  // The last value set is written, and the figure is no longer shown.
  ~LiveFigure();
  LiveFigure(const LiveFigure&) = delete;
  LiveFigure& operator=(const LiveFigure&) = delete;

  // Inline: a scan sets figures for nearly every record.
  void Set(int64_t value) {
    // A text narrower than the pending one would have left some of that
    // one's cells as they were; only a smaller number or a negative one
    // can be narrower.
    if (pending_ && (value < value_ || value_ < 0)) WriteIfNarrower(value);
    value_ = value;
    Pend();
  }
  bool pending() const { return count_ != nullptr ? *count_ != value_ : pending_; }
  // For a rising figure: whether its last rise came at the count as it stands.
  bool RoseLast() const { return *risen_at_ == *console_.count; }
  // Writes the pending value's text into `screen` as MoveCursor and
  // WriteText would, at the figure's place in the screen's colours.
  void WriteInto(Screen& screen) const;
  // The pending value is in the console's screen now.
  void Written() {
    if (count_ != nullptr) value_ = *count_;
    pending_ = false;
  }
  // Whether the counted figure's last rise came after this figure's Set.
  bool CountedSince() const { return *console_.counted->count_ != counted_at_; }

 private:
  int64_t Value() const { return count_ != nullptr ? *count_ : value_; }
  void Pend() {
    pending_ = true;
    console_.figures_pending = true;
    console_.last_figure = this;
    counted_at_ = *console_.count;
  }
  void WriteIfNarrower(int64_t value);

  Console& console_;
  int row_;
  int column_;
  FigureForm form_;
  bool pending_ = false;
  int64_t value_ = 0;               // for a counted figure, the count last written
  const int32_t* count_ = nullptr;  // the count or the rising value read
  const int32_t* risen_at_ = nullptr;
  int32_t counted_at_ = 0;  // the count when this figure was set
};

// Whether a figure holds a value not yet written into the screen. Inline:
// it is asked at every offer of a frame.
inline bool FiguresPending(const Console& console) {
  return console.figures_pending || (console.counted != nullptr && console.counted->pending()) ||
         (console.rising != nullptr && console.rising->pending());
}

}  // namespace rolstat
