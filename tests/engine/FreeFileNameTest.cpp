// A free name for a new file: the name itself, or a number put into it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/FreeFileName.h"

namespace fs = std::filesystem;

namespace {

TEST(FreeFileName, TakenNamesGetTheNextFreeNumberWhereTheCallerSays) {
  std::string pattern = (fs::temp_directory_path() / "freename-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  for (const char* taken : {"a_b.png", "a-2_b.png", "x.png", "x.png-2"})
    std::ofstream(dir / taken) << "taken";
  fs::create_directory(dir / "dir");
  const struct {
    const char* name;
    std::size_t numberAt;
    const char* free;
  } cases[] = {
      {"new.png", 3, "new.png"},    // free as it is
      {"a_b.png", 1, "a-3_b.png"},  // -2 is taken too
      {"x.png", 1, "x-2.png"},      //
      {"x.png", 5, "x.png-3"},      // at the end
      {"x.png", 99, "x.png-3"},     // beyond the end: at the end
      {"x.png", 0, "-2x.png"},      //
      {"dir", 3, "dir-2"},          // a folder of that name is taken as well
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::freeFileName(dir, c.name, c.numberAt), c.free) << c.name << " " << c.numberAt;
  fs::remove_all(dir);
}

}  // namespace
