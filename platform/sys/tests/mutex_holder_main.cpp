// Takes the named mutex given as its argument, says "owned" on standard
// output and then waits to be killed.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/sys/mutexes.h"
#include "platform/sys/waiting.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::string name8 = argv[1];
  std::u16string name(name8.begin(), name8.end());
  HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (!mutex || WaitForSingleObject(mutex, 5000) != WAIT_OBJECT_0) return 1;
  std::printf("owned\n");
  std::fflush(stdout);
  for (;;) pause();
}
