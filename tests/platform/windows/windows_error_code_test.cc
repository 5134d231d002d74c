// The Win32 error numbers as the codes the user sees: of the data files on
// the file-error screen, of the report on the failure screen.

#include "platform/windows/windows_error_code.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/report_output.h"
#include "platform/windows/windows_report_output.h"

namespace rolstat {
namespace {

// Up to 88 the Win32 numbers coincide with the DOS ones, so the code is 256 plus the number: 2
// gives 258 and 32 gives 288. Zero, which is no error, stays out of the loop.
TEST(WindowsErrorCode, NumbersUpTo88AreTheDosNumbers) {
  for (uint32_t n = 1; n <= 88; ++n) {
    // Four numbers, 23, 27, 30 and 31, leave that sum for one shared code, 339. ERROR_WRITE_FAULT,
    // 29, is not among them and stays 285.
    const bool device_fault = n == ERROR_CRC || n == ERROR_SECTOR_NOT_FOUND ||
                              n == ERROR_READ_FAULT || n == ERROR_GEN_FAILURE;
    EXPECT_EQ(DosErrorCode(n), device_fault ? 339 : 256 + static_cast<int>(n)) << "error " << n;
  }
}

// Past 88 the sum no longer holds, and an error can borrow a DOS number's code:
// ERROR_INVALID_NAME, 123, gives 259, which is 256 + 3, path not found. The fallback 287 is 256 +
// 31, although 31 itself gives 339.
TEST(WindowsErrorCode, TheTableMapsTheRest) {
  // clang-format off
  const std::pair<uint32_t, int> cases[] = {
      {ERROR_FILE_NOT_FOUND, 258},    {ERROR_PATH_NOT_FOUND, 259},
      {ERROR_ACCESS_DENIED, 261},     {ERROR_SHARING_VIOLATION, 288},
      {ERROR_LOCK_VIOLATION, 289},    {ERROR_NOT_READY, 277},
      {ERROR_IO_DEVICE, 339},         {ERROR_DISK_OPERATION_FAILED, 339},
      {ERROR_FILE_CORRUPT, 339},      {ERROR_DISK_CORRUPT, 339},
      {ERROR_INVALID_NAME, 259},      {ERROR_BAD_PATHNAME, 259},
      {ERROR_DIRECTORY, 259},         {ERROR_FILENAME_EXCED_RANGE, 259},
      {ERROR_CANT_RESOLVE_FILENAME, 259},
      {ERROR_DELETE_PENDING, 258},    {ERROR_PRIVILEGE_NOT_HELD, 261},
      {ERROR_CANT_ACCESS_FILE, 261},  {ERROR_NO_SYSTEM_RESOURCES, 264},
      {ERROR_NO_MEDIA_IN_DRIVE, 277}, {ERROR_DEVICE_NOT_CONNECTED, 277},
      // Anything else is a general failure.
      {ERROR_OPERATION_ABORTED, 287}, {ERROR_NOACCESS, 287},
      {0xFFFFFFFFu, 287},
  };
  // clang-format on
  for (const auto& [error, code] : cases) EXPECT_EQ(DosErrorCode(error), code) << "error " << error;
}

// The two mappings part ways on some errors, so neither can stand in for the other:
// ERROR_INVALID_NAME is 259 from DosErrorCode but kReportOtherFailure here, and ERROR_WRITE_FAULT
// is 285 there but a device error here.
TEST(WindowsReportFailure, GivesThePosixSidesNumbersForTheSameFailures) {
  // clang-format off
  const std::pair<uint32_t, int> cases[] = {
      {ERROR_ACCESS_DENIED, kReportRefused},       {ERROR_WRITE_PROTECT, kReportRefused},
      {ERROR_SHARING_VIOLATION, kReportRefused},   {ERROR_LOCK_VIOLATION, kReportRefused},
      {ERROR_CANNOT_MAKE, kReportRefused},         {ERROR_DISK_FULL, kReportNoSpace},
      {ERROR_HANDLE_DISK_FULL, kReportNoSpace},    {1295, kReportNoSpace},  // quota
      {ERROR_FILE_TOO_LARGE, kReportNoSpace},      {ERROR_WRITE_FAULT, kReportDeviceError},
      {ERROR_CRC, kReportDeviceError},             {ERROR_IO_DEVICE, kReportDeviceError},
      {ERROR_GEN_FAILURE, kReportDeviceError},     {ERROR_PATH_NOT_FOUND, kReportNoDirectory},
      {ERROR_FILE_NOT_FOUND, kReportNoDirectory},  {ERROR_DIRECTORY, kReportNoDirectory},
      {ERROR_NOT_READY, kReportOtherFailure},      {ERROR_INVALID_NAME, kReportOtherFailure},
      {ERROR_OPERATION_ABORTED, kReportOtherFailure},
  };
  // clang-format on
  for (const auto& [error, number] : cases) {
    EXPECT_EQ(ReportFailureNumber(error), number) << "error " << error;
  }
}

}  // namespace
}  // namespace rolstat
