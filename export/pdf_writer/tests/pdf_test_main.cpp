// The tests run in the locale the environment names, so that a run under
// LC_ALL=de_DE.UTF-8 shows that nothing the writer produces depends on it.
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
