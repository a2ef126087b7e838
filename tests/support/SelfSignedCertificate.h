#pragma once

#include "support/LocalHttpServer.h"
#include "support/TempFolder.h"

namespace velmora::test {

// A certificate for 127.0.0.1 that signs itself (no authority vouches for
// it), made with the openssl tool in its own temporary folder.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();

    // False when the openssl tool failed.
    bool Made() const { return made_; }
    LocalHttpServer::Tls Files() const { return {folder_.File("cert.pem"), folder_.File("key.pem")}; }

private:
    TempFolder folder_;
    bool made_ = false;
};

}  // namespace velmora::test
