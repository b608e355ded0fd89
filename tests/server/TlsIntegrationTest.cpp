// The API listener over TLS with a certificate and key from files.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>

#include "server/ServiceFixture.h"

namespace Corvane {
namespace {

TEST(TlsIntegrationTest, SignsInOverTlsAndRefusesAKeyThatDoesNotLoad) {
    TempDir temp;
    const std::string cert = temp.File("cert.pem"), key = temp.File("key.pem");
    const std::string make =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a test certificate";

    ServerConfig config = TestConfig("sqlite:" + temp.File("tls.db"));
    config.http.tlsCert = cert;
    config.http.tlsKey = key;
    auto host = ServiceHost::Start(config);
    ASSERT_TRUE(host) << host.error;

    httplib::SSLClient client("127.0.0.1", (*host)->ApiPort());
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    const std::string body = AuthBody("tls-device", "");
    auto res = client.Post("/corvane/auth", {{"Token", SignBody(config.service.signingKey, body)}}, body,
                           "application/json;charset=utf-8");
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Token").size(), 64u);

    httplib::Client plain("127.0.0.1", (*host)->ApiPort());
    plain.set_read_timeout(2, 0);
    auto refused = plain.Post("/corvane/auth", body, "application/json");
    EXPECT_TRUE(!refused || refused->status != 200);

    config.listen.port = 0;
    config.http.tlsKey = temp.File("missing.pem");
    auto broken = ServiceHost::Start(config);
    ASSERT_FALSE(broken);
    EXPECT_NE(broken.error.find("TLS"), std::string::npos) << broken.error;
}

}  // namespace
}  // namespace Corvane
