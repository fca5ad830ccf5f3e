// Copying a file whole: the copy appears at once, complete, or not at all.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/desktop/WholeFile.h"

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing_support::readFile;
using testing_support::TempDir;

namespace {

// The names in the folder, hidden ones too.
std::vector<std::string> namesIn(const fs::path& folder) {
  // Looks one level deep only: a file inside a subfolder isn't seen, just the subfolder's own
  // name.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // The directory iterator promises no order, so the names are sorted to compare equal to a list
  // written in alphabetical order.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(CopyWholeFile, CopiesEveryByteAndLeavesNoTemporaryFile) {
  TempDir dir;
  std::string bytes(200'000, '\0');  // more than one read's worth
  // The pattern repeats every 251 bytes (byte 251 is 0 again), out of step with power-of-two block
  // sizes, so a block lost, doubled or swapped changes the content.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  ASSERT_TRUE(platform::writeWholeFile(dir.file("from.png"), bytes, nullptr));
  std::string error;
  ASSERT_TRUE(platform::copyWholeFile(dir.file("from.png"), dir.file("to.png"), &error)) << error;
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print two strings of 200,000 bytes.
  EXPECT_TRUE(readFile(dir.file("to.png")) == bytes);
  ASSERT_TRUE(platform::writeWholeFile(dir.file("empty"), "", nullptr));
  ASSERT_TRUE(platform::copyWholeFile(dir.file("empty"), dir.file("to.png"), &error)) << error;
  EXPECT_EQ(readFile(dir.file("to.png")), "") << "replaced, not appended to";
  // Both copies went to the same target, so three names remain; a leftover temporary file would
  // show up as a fourth.
  EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"empty", "from.png", "to.png"}));
}

TEST(CopyWholeFile, AFailureSaysWhichSideAndLeavesNothing) {
  TempDir dir;
  ASSERT_TRUE(platform::writeWholeFile(dir.file("from.png"), "picture", nullptr));
  fs::create_directory(dir.path() / "folder");
  // The third row gives no reason, which is why the messages are matched as substrings. On Linux
  // /dev/full can be opened but refuses the bytes written to it, so the last row fails in the
  // middle of the copy, not at its start.
  const struct {
    std::string from, to, says;
  } cases[] = {
      {dir.file("missing.png"), dir.file("to.png"),
       "cannot read " + dir.file("missing.png") + ": No such file or directory"},
      {dir.file("folder"), dir.file("to.png"),
       "cannot read " + dir.file("folder") + ": Is a directory"},
      {dir.file("from.png"), dir.file("gone/to.png"), "cannot write " + dir.file("gone/to.png")},
      {dir.file("from.png"), dir.file("folder"),
       "cannot write " + dir.file("folder") + ": it is a folder"},
      {dir.file("from.png"), "/dev/full", "cannot write /dev/full: No space left on device"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(platform::copyWholeFile(c.from, c.to, &error)) << c.from << " -> " << c.to;
    EXPECT_THAT(error, HasSubstr(c.says));
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"folder", "from.png"})) << c.says;
    // The listing above doesn't descend, so anything left inside the target folder of the fourth
    // case would be noticed only here.
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
  }
}

}  // namespace
