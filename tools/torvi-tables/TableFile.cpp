#include "TableFile.h"

#include "engine/crypto/Crypto.h"

namespace TorviTables {

Engine::Result<> EncodeTableFile(std::string_view key, std::string_view plainText, std::string& fileText) {
    std::string cipher;
    if (Engine::Result<> r = Engine::Crypto::AesEcbEncrypt(key, plainText, cipher); !r) return r;
    fileText = Engine::Crypto::Base64Encode(cipher);
    return Engine::Result<>::Ok();
}

Engine::Result<> DecodeTableFile(std::string_view key, std::string_view fileText, std::string& plainText) {
    std::string cipher;
    if (Engine::Result<> r = Engine::Crypto::Base64Decode(fileText, cipher); !r)
        return Engine::Result<>::Fail("not a table file: " + r.error);
    if (Engine::Result<> r = Engine::Crypto::AesEcbDecrypt(key, cipher, plainText); !r)
        return Engine::Result<>::Fail(
            "cannot decrypt the table file (is the data key the one it was made with?): " + r.error);
    return Engine::Result<>::Ok();
}

}  // namespace TorviTables
