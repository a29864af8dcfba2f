#include "tests/samples/SampleDir.h"

#include "platform/btrieve/BtrCall.h"
#include "samples/SampleDatabase.h"

SampleDir::SampleDir() {
  BtrInit("");
  status_ = MakeSampleDatabase(dir_.File("SAMPLE"), dir_.Path());
}

SampleDir::~SampleDir() { BtrStop(); }
