#include "auth/Signature.h"

#include <gtest/gtest.h>

#include "auth/AccessToken.h"

namespace Corvane {
namespace {

// Vectors computed independently with md5sum over the exact bytes.
struct SignatureCase {
    const char* key;
    const char* body;
    const char* signature;
};

constexpr const char* kAuthBody =
    R"({"name":"AuthRequest","DeviceId":"9f86d081884c7d659a2feaa0c55ad015","FacebookId":null,)"
    R"("GameId":"com.torvi.stackknife","Table":"crossword"})";
constexpr const char* kAuthBodyEmptyString =
    R"({"name":"AuthRequest","DeviceId":"9f86d081884c7d659a2feaa0c55ad015","FacebookId":"",)"
    R"("GameId":"com.torvi.stackknife","Table":"crossword"})";

TEST(SignatureTest, MatchesIndependentVectors) {
    const SignatureCase cases[] = {
        {"key", "body", "26e1afea529af54b26049efee9a03a8f"},
        {"r8Kx2mQ7vT4pZ9wLs", kAuthBody, "bb6854132cd798a5142ec7ac9663ec33"},
        // A null written as an empty string is another text and so another signature.
        {"r8Kx2mQ7vT4pZ9wLs", kAuthBodyEmptyString, "c7f7112c7e695363c8981ff90df1c51f"},
    };
    for (const SignatureCase& c : cases) {
        EXPECT_EQ(SignBody(c.key, c.body), c.signature) << c.body;
        EXPECT_TRUE(SignatureMatches(c.key, c.body, c.signature));
    }
}

TEST(SignatureTest, RefusesAnyChangeOfBodyKeyOrSignature) {
    const std::string key = "r8Kx2mQ7vT4pZ9wLs";
    const std::string body = kAuthBody;
    const std::string good = SignBody(key, body);
    std::string tampered = body;
    tampered[20] ^= 1;
    EXPECT_FALSE(SignatureMatches(key, tampered, good));
    EXPECT_FALSE(SignatureMatches("r8Kx2mQ7vT4pZ9wLt", body, good));
    EXPECT_FALSE(SignatureMatches(key, body, good.substr(0, 31)));
    EXPECT_FALSE(SignatureMatches(key, body, ""));
    std::string upper = good;
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    EXPECT_FALSE(SignatureMatches(key, body, upper));
}

TEST(AccessTokenTest, TokensAreRandomHexAndOnlyTheirHashIsKept) {
    std::string a = AccessToken::Generate(), b = AccessToken::Generate();
    EXPECT_TRUE(AccessToken::LooksValid(a));
    EXPECT_NE(a, b);
    EXPECT_EQ(AccessToken::Hash(a).size(), 64u);
    EXPECT_NE(AccessToken::Hash(a), a);
    EXPECT_EQ(AccessToken::Hash(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    for (const char* bad : {"", "abc", "G000000000000000000000000000000000000000000000000000000000000000"})
        EXPECT_FALSE(AccessToken::LooksValid(bad)) << bad;
}

}  // namespace
}  // namespace Corvane
