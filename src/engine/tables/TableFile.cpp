/*
 * Turns table text into its shipped form and back, and cuts that text into sections or joins them.
 * Decode undoes the layers of Encode in reverse, Base64 first and then the cipher; a failure in
 * either layer ends the call with its error.
 */
#include "engine/tables/TableFile.h"

#include "engine/crypto/Crypto.h"

namespace Engine::TableFile {

Result<std::string> Encode(std::string_view key, std::string_view plainText) {
    std::string cipher;
    if (Result<> encrypted = Crypto::AesEcbEncrypt(key, plainText, cipher); !encrypted)
        return Fail(std::move(encrypted.error));
    return Crypto::Base64Encode(cipher);
}

Result<std::string> Decode(std::string_view key, std::string_view fileText) {
    std::string cipher;
    if (Result<> decoded = Crypto::Base64Decode(fileText, cipher); !decoded)
        return Fail("is not Base64 text: " + decoded.error);
    std::string plain;
    if (Result<> decrypted = Crypto::AesEcbDecrypt(key, cipher, plain); !decrypted)
        return Fail("cannot be decrypted with the key (a different key, or damaged data): " +
                    decrypted.error);
    return plain;
}

std::vector<std::string_view> SplitSections(std::string_view plainText) {
    // Back-quotes are rare and tabs are everywhere: look for the quote, then check its neighbours.
    static_assert(kSectionSeparator.size() == 3 && kSectionSeparator[1] == '`');
    std::vector<std::string_view> sections;
    size_t start = 0;
    for (size_t quote = plainText.find('`', 1);
         quote != std::string_view::npos && quote + 1 < plainText.size();
         quote = plainText.find('`', quote + 1)) {
        // A separator must begin at or after start, so two of them never share a tab: in tab,
        // quote, tab, quote, tab the second quote stands at start itself and stays text.
        if (quote <= start || plainText[quote - 1] != '\t' || plainText[quote + 1] != '\t') continue;
        sections.push_back(plainText.substr(start, quote - 1 - start));
        start = quote + 2;
    }
    // The rest is added even when empty: empty text gives one empty section, and a trailing
    // separator gives an empty last one.
    sections.push_back(plainText.substr(start));
    return sections;
}

std::string JoinSections(const std::vector<std::string_view>& sections) {
    std::string plain;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (i > 0) plain += kSectionSeparator;
        plain += sections[i];
    }
    return plain;
}

}  // namespace Engine::TableFile
