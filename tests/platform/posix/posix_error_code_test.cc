/*
 * Pins the table that turns errno values into DOS error numbers. Several host errors may share one
 * number, as ENOENT stands alone at 258 while three path errors give 259.
 */
#include "platform/posix/posix_error_code.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace rolstat {
namespace {

struct MappingCase {
  int host_error;
  int code;
};

TEST(DosErrorCode, MapsHostErrorsOntoDosNumbers) {
  // clang-format off
  const MappingCase cases[] = {
      {ENOENT, 258},       {ENOTDIR, 259},   {ENAMETOOLONG, 259}, {ELOOP, 259},
      {EMFILE, 260},       {ENFILE, 260},    {EACCES, 261},       {EPERM, 261},
      {EROFS, 261},        {EISDIR, 261},    {EBADF, 262},        {ENOMEM, 264},
      {ENXIO, 277},        {ENODEV, 277},    {ETXTBSY, 288},      {EAGAIN, 289},
      {EIO, 339},
  };
  // clang-format on
  for (const MappingCase& c : cases) {
    EXPECT_EQ(DosErrorCode(c.host_error), c.code) << "errno " << c.host_error;
  }
}

TEST(DosErrorCode, UnlistedErrorsAreGeneralFailure) {
  // 0 gets the fallback 287 as well, so success has to be told apart before an error is mapped.
  for (int host_error : {ESPIPE, EINVAL, EOVERFLOW, EFBIG, 0, 99999}) {
    EXPECT_EQ(DosErrorCode(host_error), 256 + 31) << "errno " << host_error;
  }
}

}  // namespace
}  // namespace rolstat
