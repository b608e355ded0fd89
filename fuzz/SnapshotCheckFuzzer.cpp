// The storage snapshot of a UserData reply, checked whole before any of it is applied.
#include "FuzzSupport.h"
#include "service/SnapshotCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)SnapshotCheck::ReadsWhole(Fuzz::Text(data, size));
    Fuzz::EndRun();
    return 0;
}
