// The build's tool that makes the sample database:
//   make_sample <database directory> <program directory>
#include <cstdio>

#include "platform/btrieve/BtrCall.h"
#include "samples/SampleDatabase.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_sample <database directory> <program directory>\n");
    return 2;
  }
  BtrInit("");
  int status = MakeSampleDatabase(argv[1], argv[2]);
  BtrStop();
  if (status != 0) {
    std::fprintf(stderr, "make_sample: the sample database could not be made (status %d)\n", status);
    return 1;
  }
  return 0;
}
