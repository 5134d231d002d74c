#include "run/data_file_steps.h"

#include "data/record_buffer.h"
#include "run/fatal_error.h"

namespace rolstat {
namespace {

void CheckErrorCode(RunState& state) {
  if (state.access.request.ErrorCode != 0) FileErrorExit(state);
}

}  // namespace

void OpenDataFile(RunState& state, const std::string& name, uint16_t& handle) {
  FileRequest& request = state.access.request;
  request.Name = name;
  request.Operation = kOpenExisting;
  request.Mode = state.ReadOpenMode;
  request.Attribute = 0;
  OpenOrClose(state.access, handle);
  CheckErrorCode(state);
}

RecordRun ReadRecords(RunState& state, uint16_t handle, int size, int32_t position, RecordFill fill,
                      int32_t most) {
  FileRequest& request = state.access.request;
  RecordBuffer& buffer = state.access.buffer;
  // Blanking the whole buffer before every read would be undone by the
  // read: only the bytes it leaves are blanked, afterwards, which gives the
  // same buffer. So the bytes before the read are never seen either.
  const bool blanks = fill == RecordFill::kBlanks;
  if (blanks) buffer.ResizeForOverwrite(static_cast<size_t>(size));
  if (position == 0) {
    SizeAndRewind(state.access, handle);
    if (blanks && request.ErrorCode != 0) BlankFrom(buffer, 0);
    CheckErrorCode(state);
  }
  request.Count = static_cast<uint16_t>(size);
  request.Position = position;
  request.Operation = kTransferRead;
  const RecordRun run = TransferAt(state.access, handle, most);
  if (blanks) BlankFrom(buffer, request.ErrorCode == 0 ? request.Count : 0);
  CheckErrorCode(state);
  return run;
}

void CloseDataFile(RunState& state, uint16_t& handle) {
  if (handle == 0) return;
  FileRequest& request = state.access.request;
  request.Name.clear();  // an empty Name closes, whatever the Operation
  request.Operation = kOpenExisting;
  OpenOrClose(state.access, handle);
  CheckErrorCode(state);
  handle = 0;
}

bool DataFileExists(RunState& state, const std::string& name) {
  state.access.request.Name = name;
  CountMatches(state.access);
  return state.access.request.MatchCount >= 1;
}

}  // namespace rolstat
