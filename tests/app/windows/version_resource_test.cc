// rolstat.exe's resources as Windows reads them (Explorer's Properties, the
// program loader): the version information, all from the one version, and
// the application manifest.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/program_version.h"

namespace rolstat {
namespace {

// The program's path: ROLSTAT_BINARY, as ctest sets it.
std::wstring ProgramPath() {
  const char* path = std::getenv("ROLSTAT_BINARY");
  // Each byte becomes one wide character, which keeps a path of plain ASCII as it is. A missing
  // variable gives an empty path, which SetUp reports as a failed test.
  return path == nullptr ? std::wstring() : std::wstring(path, path + std::strlen(path));
}

std::wstring Wide(std::string_view text) { return std::wstring(text.begin(), text.end()); }

// Each test gets a fresh fixture whose SetUp copies the program's version block into data_. What
// VerQueryValueW hands out points into that buffer, so data_ must not be resized while such a
// pointer is in use.
class VersionResource : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ProgramPath();
    ASSERT_FALSE(path_.empty()) << "ROLSTAT_BINARY is not set (run the tests through ctest)";
    DWORD ignored = 0;
    // A size of 0 is how this call reports failure, so it is checked before the buffer is made.
    const DWORD size = GetFileVersionInfoSizeW(path_.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "rolstat.exe has no version information (error " << GetLastError()
                        << ")";
    data_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(path_.c_str(), 0, size, data_.data()));
  }

  // A string of the US English, UTF-16 block; "" when there is none.
  std::wstring Value(const wchar_t* name) {
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    // A missing string and an empty one both come back as "", so a comparison with real text fails
    // for either.
    if (!VerQueryValueW(data_.data(), key.c_str(), &value, &length) || length == 0) return {};
    // The copy ends at the string's terminating null and no longer depends on data_.
    return std::wstring(static_cast<const wchar_t*>(value));
  }

  std::wstring path_;
  std::vector<char> data_;
};

TEST_F(VersionResource, NamesTheProgramItsVersionAndItsLicence) {
  const std::wstring version = Wide(ProgramVersion());
  EXPECT_EQ(Value(L"ProductName"), L"rolstat");
  EXPECT_EQ(Value(L"ProductVersion"), version);
  EXPECT_EQ(Value(L"FileVersion"), version);
  EXPECT_EQ(Value(L"OriginalFilename"), L"rolstat.exe");
  EXPECT_NE(Value(L"FileDescription").find(L"conference usage report"), std::wstring::npos)
      << "FileDescription: " << testing::PrintToString(Value(L"FileDescription"));
  const std::wstring copyright = Value(L"LegalCopyright");
  EXPECT_EQ(copyright.rfind(L"Copyright", 0), 0u) << testing::PrintToString(copyright);
  EXPECT_NE(copyright.find(L"MIT licence"), std::wstring::npos)
      << testing::PrintToString(copyright);
}

TEST_F(VersionResource, GivesTheVersionAsNumbers) {
  // "0.50" is 0.50.0.0: the major version, then the minor one.
  const std::string text(ProgramVersion());
  const size_t dot = text.find('.');
  ASSERT_NE(dot, std::string::npos) << text;
  // For "0.50" the dot is at 1, so major is 0 and minor is 50. The parts are read as whole
  // numbers, not as a decimal fraction.
  const DWORD major = std::stoul(text.substr(0, dot));
  const DWORD minor = std::stoul(text.substr(dot + 1));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  // The path "\\" names the root block, the fixed binary record that stands apart from the
  // strings.
  ASSERT_TRUE(VerQueryValueW(data_.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG takes the low word first: minor goes low and major high, so 0.50 gives 0x00000032.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(minor, major));
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(minor, major));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_F(VersionResource, CarriesTheApplicationManifest) {
  // Loaded as a data file, the program is mapped for its resources and none of its code runs.
  const HMODULE module = LoadLibraryExW(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(module, nullptr) << "error " << GetLastError();
  const HRSRC found =
      FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(found, nullptr) << "no manifest (error " << GetLastError() << ")";
  const HGLOBAL loaded = LoadResource(module, found);
  // The resource has no terminating null to rely on, so its length comes from SizeofResource. The
  // text is copied before FreeLibrary, which ends the life of the mapped bytes.
  const std::string manifest(static_cast<const char*>(LockResource(loaded)),
                             SizeofResource(module, found));
  FreeLibrary(module);
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string::npos) << manifest;
  // Windows 7 (the oldest it is built for) and Windows 10.
  EXPECT_NE(manifest.find("{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"), std::string::npos) << manifest;
  EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos) << manifest;
  // Long names, where Windows honours the setting: in the windowsSettings
  // of the asm.v3 application element, in its 2016 namespace.
  const size_t settings = manifest.find("<windowsSettings>");
  const size_t aware = manifest.find(
      "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
      "</longPathAware>");
  EXPECT_NE(manifest.find("<application xmlns=\"urn:schemas-microsoft-com:asm.v3\">"),
            std::string::npos)
      << manifest;
  EXPECT_NE(settings, std::string::npos) << manifest;
  EXPECT_NE(aware, std::string::npos) << manifest;
  // A missing element gives npos, the largest value, which would satisfy this order check by
  // itself. The two checks before it are therefore needed.
  EXPECT_LT(settings, aware) << manifest;
}

}  // namespace
}  // namespace rolstat
