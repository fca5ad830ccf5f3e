// TLS against an https server on 127.0.0.1 with a certificate made here for
// "localhost": trusted only when its file is given, and only for that name.

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <stdio.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/TempDir.h"
#include "platform/curl/CurlHttpClient.h"

namespace {

using namespace std::chrono_literals;

// A self-signed certificate for "localhost" and its key.
struct Certificate {
  // The steps follow the order the signature demands: it covers the fields, the key and the
  // extension, so X509_sign() has to come last. A change made after it would make the certificate
  // invalid.
  Certificate() : key(EVP_EC_gen("P-256")), cert(X509_new()) {
    // The version field counts from zero, so 2 means X.509 version 3, which is needed for
    // extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from a minute ago until an hour from now. The early start keeps the certificate valid
    // if the clock is set back slightly.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed. The same file
    // can then serve as the client's CA bundle.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // TLS clients compare the host with this alternative name. It lists only localhost, which the
    // test for another name depends on.
    X509_EXTENSION* altName =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "DNS:localhost");
    X509_add_ext(cert, altName, -1);
    // X509_add_ext() stores a copy, so the extension made here still has to be freed.
    X509_EXTENSION_free(altName);
    X509_sign(cert, key, EVP_sha256());
  }
  ~Certificate() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  void writePem(const std::string& path) const {
    FILE* file = fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    PEM_write_X509(file, cert);
    fclose(file);
  }

  EVP_PKEY* key;
  X509* cert;
};

class CurlHttpClientTls : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so certificate has to stay above server,
  // which receives its key and certificate here.
  CurlHttpClientTls() : server(certificate.cert, certificate.key) {
    server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("over TLS", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(1ms);
    certificate.writePem(bundle.file("ca.pem"));
  }
  ~CurlHttpClientTls() override {
    server.stop();
    thread.join();
  }

  // The client lives only for this call, while the returned request outlives it and keeps its
  // result. The 2 s deadline is longer than the 1.5 s total timeout, so a stalled handshake ends
  // with the client's own error.
  std::shared_ptr<engine::HttpRequest> fetch(const std::string& host, std::string caBundle) {
    platform::CurlHttpOptions options;
    options.connectTimeout = 1000ms;
    options.totalTimeout = 1500ms;
    options.caBundle = std::move(caBundle);
    platform::CurlHttpClient client(options);
    auto request = client.get("https://" + host + ":" + std::to_string(port) + "/text");
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
      client.poll();
      std::this_thread::sleep_for(1ms);
    }
    EXPECT_TRUE(request->isDone());
    return request;
  }

  Certificate certificate;
  testing_support::TempDir bundle;
  httplib::SSLServer server;
  int port = 0;
  std::thread thread;
};

TEST_F(CurlHttpClientTls, TrustedCertificateForTheNameIsAccepted) {
  auto request = fetch("localhost", bundle.file("ca.pem"));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->text(), "over TLS");
}

TEST_F(CurlHttpClientTls, UntrustedCertificateIsRefused) {
  // Host and server are the same as in the accepted case. Only the certificate file is not passed
  // on.
  auto request = fetch("localhost", "");
  EXPECT_NE(request->error().find("certificate was not accepted"), std::string::npos);
  EXPECT_EQ(request->text(), "");
}

TEST_F(CurlHttpClientTls, CertificateForAnotherNameIsRefused) {
  // This reaches the same server with the certificate trusted, but under an address that the
  // certificate does not name. A refusal can therefore come only from the name check.
  auto request = fetch("127.0.0.1", bundle.file("ca.pem"));
  EXPECT_NE(request->error().find("certificate was not accepted"), std::string::npos);
  EXPECT_EQ(request->text(), "");
}

}  // namespace
