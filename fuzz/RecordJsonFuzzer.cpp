// A record's progress file: the profile (text, whole-number, float and array fields) loads its
// file; a file that does not read is rewritten from the record's values.
#include <string>

#include "FuzzSupport.h"
#include "data/Profile.h"
#include "engine/io/Files.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = Fuzz::PersistentFolder();
    if (!Engine::Files::WriteAtomically(folder + "/Profile_1", std::string(Fuzz::Text(data, size)))) return 0;
    Profile profile;
    profile.id = 1;
    (void)profile.LoadProgress(folder);
    Fuzz::EndRun();
    return 0;
}
