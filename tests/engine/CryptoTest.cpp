/*
 * Pins the engine's AES-256 ECB, Base64, MD5 and random hex functions to known answers, round
 * trips and malformed input. AES and Base64 decoding report success through their return value and
 * write the bytes to an output argument. Refusal cases therefore start that argument as
 * "untouched" and check that a failed call leaves it so. The last test chains the pieces in the
 * order a table file needs: encrypt, encode and wrap, then decode and decrypt.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
using namespace Engine::Crypto;

// Takes two digits per byte, so "603d" gives 0x60 0x3d. An odd last digit is dropped, and a pair
// that does not start with a hex digit makes std::stoi throw, which fails the test.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

std::string ToHex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // The unsigned type matters: as a negative char, 0xf3 shifted right by four would index before
    // the digits. Here it gives 15 and 3, hence "f3".
    for (unsigned char b : bytes) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 0xf]);
    }
    return hex;
}

// Any 32-byte text will do; the shipped key stays in the settings file.
const std::string kTableKey = "test-key-0123456789-abcdefghijkl";

// Published AES-256 ECB example vectors; PKCS#7 then appends one whole block of 0x10 bytes.
TEST(CryptoTest, AesEcbMatchesPublishedVectors) {
    const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string plain = FromHex(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string expected =
        "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
        "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7";
    std::string cipher;
    ASSERT_TRUE(AesEcbEncrypt(key, plain, cipher));
    // The 64 plain bytes fill four blocks exactly, so the cipher text is 80 bytes. The published
    // vectors have no padding block, which is why only the first 64 are compared.
    ASSERT_EQ(cipher.size(), plain.size() + 16);
    EXPECT_EQ(ToHex(cipher.substr(0, plain.size())), expected);

    std::string back;
    ASSERT_TRUE(AesEcbDecrypt(key, cipher, back));
    EXPECT_EQ(back, plain);
}

TEST(CryptoTest, AesEcbRoundTripsEveryPaddingLength) {
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
        std::string plain(length, '\0');
        // Neighbouring bytes differ (3, 10, 17, ...), so swapped or shifted bytes would show up in
        // the comparison.
        for (size_t i = 0; i < length; ++i) plain[i] = char(i * 7 + 3);
        std::string cipher, back;
        ASSERT_TRUE(AesEcbEncrypt(kTableKey, plain, cipher)) << length;
        // Padding always adds 1 to 16 bytes: length 0 gives 16, 15 gives 16, 16 gives 32 and 1000
        // gives 1008.
        EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
        ASSERT_TRUE(AesEcbDecrypt(kTableKey, cipher, back)) << length;
        EXPECT_EQ(back, plain) << length;
    }
}

// Sixteen bytes would be a proper AES-128 key, yet it must be refused too; 31 and 33 sit on either
// side of the one accepted length.
TEST(CryptoTest, AesRefusesKeysThatAreNot32Bytes) {
    std::string out = "untouched";
    for (std::string key :
         {std::string(), std::string(16, 'k'), std::string(31, 'k'), std::string(33, 'k')}) {
        Engine::Result<> enc = AesEcbEncrypt(key, "text", out);
        EXPECT_FALSE(enc) << key.size();
        EXPECT_NE(enc.error.find("32 bytes"), std::string::npos) << enc.error;
        // The cipher text is one whole block, so its length gives no reason for the refusal and
        // the key has to.
        EXPECT_FALSE(AesEcbDecrypt(key, std::string(16, 'x'), out)) << key.size();
    }
    // One string serves all the calls in both directions, so a write by a single one of them would
    // show here.
    EXPECT_EQ(out, "untouched");
}

// ECB cipher text carries no checksum, so a wrong key or a changed block is noticed by the PKCS#7
// padding no longer making sense. Garbled bytes can form valid padding by chance, but key and text
// are fixed here, so the outcome is the same on every run.
TEST(CryptoTest, AesDecryptRefusesDamagedCipherText) {
    std::string cipher;
    ASSERT_TRUE(AesEcbEncrypt(kTableKey, "a table row\twith cells", cipher));

    struct Case {
        const char* what;
        std::string key;
        std::string cipher;
    };
    std::string wrongKey = kTableKey;
    // The key keeps its 32 bytes, so it passes the length check and the refusal must come from the
    // decryption itself.
    wrongKey[0] = 'X';
    std::string flippedLastBlock = cipher;
    // The 22-byte row encrypts to two blocks. Changing one cipher byte garbles the whole second
    // block, which is the one holding the padding.
    flippedLastBlock.back() ^= 0x5a;
    const Case cases[] = {
        {"wrong key", wrongKey, cipher},
        {"damaged last block", kTableKey, flippedLastBlock},
        {"truncated to a partial block", kTableKey, cipher.substr(0, cipher.size() - 1)},
        {"empty", kTableKey, ""},
    };
    for (const Case& c : cases) {
        std::string plain = "untouched";
        Engine::Result<> r = AesEcbDecrypt(c.key, c.cipher, plain);
        EXPECT_FALSE(r) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        EXPECT_EQ(plain, "untouched") << c.what;
    }
}

TEST(CryptoTest, Base64MatchesStandardVectorsBothWays) {
    // Lengths one, two and three cover both padding forms and none. The last entry passes its
    // length because a NUL would otherwise end the literal; its bits split into 63, 63, 56 and 0,
    // which spells "//4A".
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00", 3), "//4A"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64Encode(bytes), text);
        std::string decoded;
        ASSERT_TRUE(Base64Decode(text, decoded)) << text;
        EXPECT_EQ(decoded, bytes) << text;
    }
}

TEST(CryptoTest, Base64DecodeSkipsWhiteSpaceAnywhere) {
    std::string decoded;
    ASSERT_TRUE(Base64Decode(" Zm9v\r\nYmFy\n", decoded));
    EXPECT_EQ(decoded, "foobar");
    ASSERT_TRUE(Base64Decode("Zm9v\tYg=\n=", decoded));
    EXPECT_EQ(decoded, "foob");
    // The string still holds "foob" from the call before, so a successful decode of nothing must
    // also clear it.
    ASSERT_TRUE(Base64Decode(" \n\t", decoded));
    EXPECT_EQ(decoded, "");
}

// Long texts go through the decoder's wide path: every byte value, every length around its block
// size, and line breaks or a stray byte landing inside a block.
TEST(CryptoTest, Base64DecodeOfLongTextsMatchesTheEncoder) {
    std::string bytes;
    // As 37 is odd, each run of 256 steps passes through every byte value once. Adding i / 256
    // shifts each run by one, so byte 0 is 0 and byte 256 is 1, and a misplaced run is noticed.
    for (int i = 0; i < 3000; ++i) bytes += char((i * 37 + i / 256) & 0xff);
    for (size_t length : {size_t(23), size_t(24), size_t(25), size_t(47), size_t(48), size_t(49), size_t(95),
                          size_t(96), size_t(100), size_t(3000)}) {
        SCOPED_TRACE(length);
        const std::string original = bytes.substr(0, length);
        const std::string text = Base64Encode(original);
        std::string decoded;
        ASSERT_TRUE(Base64Decode(text, decoded));
        EXPECT_EQ(decoded, original);
        std::string wrapped;
        // Lines of 76 characters are no multiple of 32, so in longer texts the breaks drift
        // through the decoder's groups instead of falling between them.
        for (size_t at = 0; at < text.size(); at += 76) wrapped += text.substr(at, 76) + "\r\n";
        ASSERT_TRUE(Base64Decode(wrapped, decoded));
        EXPECT_EQ(decoded, original);
        // Lengths 23 to 25 encode to 32 or 36 characters and skip this part. From 47 bytes on
        // there are at least 64, and position 37 is well inside them.
        if (text.size() > 40) {
            std::string stray = text;
            stray[37] = '!';
            EXPECT_FALSE(Base64Decode(stray, decoded));
        }
    }
}

TEST(CryptoTest, Base64DecodeRefusesStrayBytesAndBadPadding) {
    const char* bad[] = {
        "Zm9v!mFy",  // stray symbol
        "Zm9-YmFy",  // URL-safe alphabet is not standard Base64
        "Zm9vYmF",   // missing padding
        "Zg==Zg==",  // data after the padding
        "Z===",      // too much padding
        "Zg=a",      // padding in the middle
    };
    for (const char* text : bad) {
        std::string decoded = "untouched";
        EXPECT_FALSE(Base64Decode(text, decoded)) << text;
        EXPECT_EQ(decoded, "untouched") << text;
    }
    std::string decoded;
    // The explicit length of 9 keeps the NUL and the four characters after it in the input.
    EXPECT_FALSE(Base64Decode(std::string("Zm9v\0YmFy", 9), decoded));  // stray NUL
    // Bytes above 0x7F are negative where char is signed, so a decoder that looks symbols up in a
    // table has to handle them apart from ASCII strays.
    EXPECT_FALSE(Base64Decode("Zm9v\xc3\xa9YmFy", decoded));
}

TEST(CryptoTest, Md5HexMatchesKnownDigests) {
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5Hex("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(Md5Hex(std::string(1, '\0')), "93b885adfe0da089cdf634904fd59f71");  // a NUL byte is data
}

// The argument counts random bytes, not digits: 16 gives 32 characters and 0 gives an empty
// string.
TEST(CryptoTest, RandomHexGivesLowerCaseDigitsThatDiffer) {
    EXPECT_EQ(RandomHex(0), "");
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        std::string token = RandomHex(16);
        ASSERT_EQ(token.size(), 32u);
        EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
        seen.insert(token);
    }
    // The set drops repeats, so a size of 20 means that no two tokens were equal. With 128 random
    // bits each, a chance repeat is not a practical concern.
    EXPECT_EQ(seen.size(), 20u);
}

TEST(CryptoTest, TableFileChainRoundTripsUtf8Text) {
    // Tabs, a newline and two- and three-byte UTF-8 characters must come back byte for byte, since
    // the chain works on bytes and not on characters.
    const std::string plain = "0\tknife_0\t1\n1\tVeilchen \xc3\xa4\xe2\x82\xac\t0\t`\t2\t[1,2]";
    std::string cipher;
    ASSERT_TRUE(AesEcbEncrypt(kTableKey, plain, cipher));
    std::string text = Base64Encode(cipher);
    // The shipped file may be wrapped; white space must not matter.
    std::string wrapped;
    for (size_t i = 0; i < text.size(); i += 64) wrapped += text.substr(i, 64) + "\r\n";
    std::string decoded, back;
    ASSERT_TRUE(Base64Decode(wrapped, decoded));
    ASSERT_TRUE(AesEcbDecrypt(kTableKey, decoded, back));
    EXPECT_EQ(back, plain);
}

}  // namespace
