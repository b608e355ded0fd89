// A reply body from the game service, read into the message its name says.
#include "FuzzSupport.h"
#include "service/Msg.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    (void)Msg::ReadReply(Fuzz::Text(data, size));
    Fuzz::EndRun();
    return 0;
}
