#pragma once
// The report file: plain bytes, created or replaced in the current directory.
// Every call returns 0 or a failure number for the fatal-error path:
//   70 creating or writing refused (permission, read-only file system)
//   61 no space left on the device
//   72 an input/output error
//   76 the current directory is gone or is not a directory
//   77 the report's name no longer names the file written (ConfirmName)
//   75 anything else

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>

namespace rolstat {

inline constexpr int kReportRefused = 70;
inline constexpr int kReportNoSpace = 61;
inline constexpr int kReportDeviceError = 72;
inline constexpr int kReportNoDirectory = 76;
inline constexpr int kReportOtherFailure = 75;
inline constexpr int kReportReplaced = 77;

class ReportOutput {
 public:
  virtual ~ReportOutput() = default;
  virtual int Create(const std::string& name) = 0;
  // Writes may be held back in a buffer; Flush and Close push them out, and
  // so does a stop of the process (a signal, Ctrl+C, a closed window).
  virtual int Write(std::string_view bytes) = 0;
  // A text made in place where the report holds its bytes, with no copy:
  // Reserve gives room for `size` bytes (at most kMostReserved), Commit
  // then writes the first `made` of them (at most `size`) as Write would.
  // Until Commit the room is no part of the report: a stop meanwhile writes
  // out none of it. Each Reserve is followed by its Commit before any other
  // call.
  // Inline: a text is made so for every joined user.
  static constexpr size_t kMostReserved = 64;
  char* Reserve(size_t size) {
    in_room_ = room_.held != nullptr && size <= room_.size;
    return in_room_ ? room_.at : ReserveElsewhere(size);
  }
  int Commit(size_t made) {
    if (!in_room_) return CommitElsewhere(made);
    room_.at += made;
    room_.size -= made;
    room_.held->store(room_.held->load(std::memory_order_relaxed) + made,
                      std::memory_order_release);
    return 0;
  }
  virtual int Flush() = 0;
  // Closes after pushing out what is held; closing a closed report is a no-op.
  virtual int Close() = 0;
  virtual bool IsOpen() const = 0;
  // While open: 0 when the report's name still names the file this output
  // made, kReportReplaced when it names another file or nothing (a second
  // run, someone else), or the failure looking at it.
  virtual int ConfirmName() = 0;
  // Whether the last refusal (kReportRefused) was another program's, which
  // holds the report open and lets nobody replace it.
  virtual bool InUse() const = 0;

 protected:
  // Where the output holds its bytes, offered to Reserve: `size` bytes are
  // free at `at`, and `held` counts the bytes held before them, which a
  // stop may read at any time (so a commit counts its bytes in with a
  // release). The output offers its room anew whenever it moves or
  // changes; by default there is none.
  struct Room {
    char* at = nullptr;
    size_t size = 0;
    std::atomic<size_t>* held = nullptr;
  };
  void OfferRoom(Room room) { room_ = room; }
  // Room for a text that the offered room cannot take, and its Commit.
  virtual char* ReserveElsewhere(size_t size) = 0;
  virtual int CommitElsewhere(size_t made) = 0;

 private:
  Room room_;
  bool in_room_ = false;
};

}  // namespace rolstat
