// A lotto draw's numbers as the game service sends them; one that reads must hold six numbers in range.
#include <cstdlib>

#include "FuzzSupport.h"
#include "hubgames/LottoRules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (auto numbers = LottoRules::ParseDraw(Fuzz::Text(data, size)))
        if (!LottoRules::IsValid({numbers->begin(), numbers->end()})) std::abort();
    Fuzz::EndRun();
    return 0;
}
