/*
 * Has the openssl tool write a key and a certificate valid for one day.
 */
#include "support/SelfSignedCertificate.h"

#include "support/ChildProcess.h"

namespace velmora::test {

SelfSignedCertificate::SelfSignedCertificate()
{
    // -nodes leaves the key without a passphrase; the address is also an alternative name of type
    // IP.
    made_ = RunProgram({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                        folder_.File("key.pem"), "-out", folder_.File("cert.pem")},
                       60000) == 0;
}

}  // namespace velmora::test
