#pragma once
// The result codes of the data-file calls, in the classic DOS numbering the
// user sees on the file-error screen: 0 for success, 256 + n when the system
// refused a call with DOS error n.

namespace rolstat {

inline constexpr int kDosRefused = 256;  // added to every DOS error number

inline constexpr int kDosInvalidFunction = kDosRefused + 1;
inline constexpr int kDosFileNotFound = kDosRefused + 2;
inline constexpr int kDosPathNotFound = kDosRefused + 3;
inline constexpr int kDosTooManyOpenFiles = kDosRefused + 4;
inline constexpr int kDosAccessDenied = kDosRefused + 5;
inline constexpr int kDosInvalidHandle = kDosRefused + 6;
inline constexpr int kDosNotEnoughMemory = kDosRefused + 8;
inline constexpr int kDosDriveNotReady = kDosRefused + 21;
inline constexpr int kDosGeneralFailure = kDosRefused + 31;
inline constexpr int kDosSharingViolation = kDosRefused + 32;
inline constexpr int kDosLockViolation = kDosRefused + 33;
// A device fault that was failed instead of prompting the user (DOS 83).
inline constexpr int kDosDeviceFault = kDosRefused + 83;

}  // namespace rolstat
